/*
 * Checks the palette of glyph images in the grid window by its pixels, its tooltips, its
 * accessibility tree and the signal its buttons raise. Each test starts a window of its own, so no
 * state passes between them. The image index ties the checks together: it picks the place on
 * screen, the tooltip, the accessible child and the argument of clicked. The hidden fallback image
 * must stay out of the pixels, the tooltips and the accessible children.
 */
#include "GridWindow.h"

#include <QAccessible>
#include <QSignalSpy>

using namespace support;

class TestGlyphPalette : public QObject {
    Q_OBJECT

private slots:
    void paletteAfterStartUp()
    {
        auto window = startWindow<GridWindow>();
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(comparePalette(grab));
        // The hidden fallback image's place, and the rest of a sixth row, is background.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1106, 561), QPoint(1134, 595)), kBackground));
        // A QRect built from two points includes both corners, so columns 686 to 1105 here meet
        // 1106 to 1134 above with no gap or overlap.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(686, 561), QPoint(1105, 608)), kBackground));
        // The palette's right edge is pixel column 1134, as the grid's is.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1135, 385), QPoint(1201, 560)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(676, 385), QPoint(685, 560)), kBackground));
    }

    void paletteToolTipsNameCodeSymbolAndKey_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("space") << 0 << "0x20 space, key Space";
        // An image's code is its index plus 0x20: 33 + 32 is 65, or 0x41.
        QTest::newRow("A") << 33 << "0x41 capital letter A, key A";
        QTest::newRow("hyphen") << 13 << "0x2D hyphen, key -";
        // From here on the rows have pictures that differ from the character of their key: code
        // 0x60 is the backtick key but shows a car, so the tooltip names both.
        QTest::newRow("car") << 64 << "0x60 car seen from the side, key `";
        QTest::newRow("arrow") << 65 << "0x61 arrow pointing up, key a";
        QTest::newRow("note") << 66 << "0x62 musical note, key b";
        QTest::newRow("copyright sign") << 71 << "0x67 copyright sign, letter C inside a ring, key g";
        QTest::newRow("infinity sign") << 76 << "0x6C infinity sign, two small rings side by side, joined in the middle, key l";
        QTest::newRow("block") << 79 << "0x6F full block, solid block, all eight columns wide, key o";
    }

    void paletteToolTipsNameCodeSymbolAndKey()
    {
        QFETCH(int, image);
        QFETCH(QString, toolTip);
        auto window = startWindow<GridWindow>();
        QCOMPARE(toolTipAt(*vec(*window), paletteCentre(image)), toolTip);
    }

    void hiddenFallbackImageHasNoToolTip()
    {
        auto window = startWindow<GridWindow>();
        QCOMPARE(toolTipAt(*vec(*window), QPoint(1120, 580)), QString());
    }

    void paletteIsEightyButtonsWithoutTheHiddenImage()
    {
        auto window = startWindow<GridWindow>();
        QAccessibleInterface *palette = accessible(vec(*window));
        QCOMPARE(palette->role(), QAccessible::Grouping);
        QCOMPARE(palette->text(QAccessible::Name), QStringLiteral("Glyph palette"));
        QCOMPARE(palette->text(QAccessible::Description),
                 QStringLiteral("The console's 80 characters; pressing one appends it to the input text"));
        QVERIFY(!palette->tableInterface());
        QCOMPARE(palette->childCount(), 80);
        // Index 80 is one past the last button, where the hidden image would turn up if it were
        // exposed.
        QVERIFY(!palette->child(80));
        for (int image = 0; image < 80; ++image) {
            QAccessibleInterface *button = palette->child(image);
            // QVERIFY leaves the test on failure, so the lines below never dereference a null
            // button.
            QVERIFY(button);
            QCOMPARE(button->role(), QAccessible::Button);
            QVERIFY(button->actionInterface());
            QCOMPARE(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            QVERIFY(!button->text(QAccessible::Name).isEmpty());
        }
        // The accessible name stops before the key, which the tooltip adds; the key goes into the
        // description instead.
        QCOMPARE(palette->child(0)->text(QAccessible::Name), QStringLiteral("0x20 space"));
        QCOMPARE(palette->child(33)->text(QAccessible::Name), QStringLiteral("0x41 capital letter A"));
        QCOMPARE(palette->child(65)->text(QAccessible::Name), QStringLiteral("0x61 arrow pointing up"));
        QCOMPARE(palette->child(65)->text(QAccessible::Description),
                 QStringLiteral("Appends the character of key a to the input text"));
        QCOMPARE(palette->child(79)->text(QAccessible::Name), QStringLiteral("0x6F full block, solid block, all eight columns wide"));
        // childAt takes screen coordinates, so points in the window are mapped first.
        const QPoint underImage79 = window->mapToGlobal(QPoint(1120, 580));
        QVERIFY(!palette->childAt(underImage79.x(), underImage79.y()));
        const QPoint onImage33 = window->mapToGlobal(paletteCentre(33));
        // This compares pointers: child and childAt must return the same interface object for one
        // image.
        QCOMPARE(palette->childAt(onImage33.x(), onImage33.y()), palette->child(33));
    }

    void palettePressActionRaisesTheClickOfItsImage_data()
    {
        QTest::addColumn<int>("image");
        QTest::newRow("space") << 0;
        QTest::newRow("A") << 33;
        QTest::newRow("last") << 79;
    }

    void palettePressActionRaisesTheClickOfItsImage()
    {
        QFETCH(int, image);
        auto window = startWindow<GridWindow>();
        QSignalSpy clicks(vec(*window), &ImageCellArray::clicked);
        // The press goes through the accessibility action, with no mouse event, yet must raise the
        // signal once.
        accessible(vec(*window))->child(image)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The count comes first, as taking the first entry of an empty spy is invalid.
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().first().toInt(), image);
    }
};

QTEST_MAIN(TestGlyphPalette)
#include "tst_glyph_palette.moc"
