#include "support/GridWindow.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace support;

namespace {

const QRect kRowsTwoToNine{QPoint(14, 91), QPoint(1134, 371)};

QString compareTestGlyphs(const QImage &grab)
{
    return compareGridCells(grab, testGlyphs());
}

}  // namespace

class TestGrid : public QObject {
    Q_OBJECT

private slots:
    void testShowsTheCharacterSetInTheTopTwoRows()
    {
        auto window = startWindow<GridWindow>();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        const QImage once = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareTestGlyphs(once));
        QUENNIX_EXPECT_EMPTY(compareArea(once, kRowsTwoToNine, Qt::black));
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*window), once));
        QCOMPARE(window->lastCellIndex, qint16(399));
    }

    void clearBlanksEveryCell_data()
    {
        QTest::addColumn<bool>("testFirst");
        QTest::newRow("after Test") << true;
        QTest::newRow("on a blank grid") << false;
    }
    void clearBlanksEveryCell()
    {
        QFETCH(bool, testFirst);
        auto window = startWindow<GridWindow>();
        if (testFirst)
            QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        window->grid->showGlyph(399, 33);  // nothing but a direct call reaches the last cell
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        QUENNIX_EXPECT_EMPTY(compareArea(grabWindow(*window), kGridArea, Qt::black));
        QCOMPARE(window->lastCellIndex, qint16(399));
    }

    void keysPressAFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const char *button : {"cmdTest", "cmdClear"}) {
            QTest::addRow("%s, Return", button) << button << int(Qt::Key_Return) << int(Qt::NoModifier);
            QTest::addRow("%s, Enter", button) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
            QTest::addRow("%s, Space", button) << button << int(Qt::Key_Space) << int(Qt::NoModifier);
        }
    }
    void keysPressAFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto window = startWindow<GridWindow>();
        const bool test = button == QLatin1String("cmdTest");
        if (!test)
            window->grid->showGlyph(5, 33);
        QPushButton *pushed = test ? cmdTest(*window) : cmdClear(*window);
        pushed->setFocus();
        QTest::keyClick(pushed, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        const QImage grab = grabWindow(*window);
        if (test)
            QUENNIX_EXPECT_EMPTY(compareGridCells(grab, testGlyphs()));
        else
            QUENNIX_EXPECT_EMPTY(compareArea(grab, kGridArea, Qt::black));
    }

    void fallbackGlyphShowsInACell()
    {
        auto window = startWindow<GridWindow>();
        window->grid->showGlyph(41, 80);
        QUENNIX_EXPECT_EMPTY(compareGridCell(grabWindow(*window), 41, 80));
    }

    // Every picture is opaque, so a new glyph leaves nothing of the old one; on a shared line
    // the lower index is the one drawn.
    void neighboursShareALineAndTheLowerIndexLiesOnTop()
    {
        auto window = startWindow<GridWindow>();
        window->grid->showGlyph(0, 79);
        window->grid->showGlyph(1, 79);
        window->grid->showGlyph(40, 79);
        window->grid->showGlyph(0, 33);
        window->grid->showGlyph(1, 78);
        window->grid->showGlyph(40, 16);
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareGridCell(grab, 0, 33));  // all of cell 0, its right column and bottom row included
        QUENNIX_EXPECT_EMPTY(compareGridCell(grab, 1, 78));
        QUENNIX_EXPECT_EMPTY(compareGridCell(grab, 40, 16));
    }

    void paletteAfterStartUp()
    {
        auto window = startWindow<GridWindow>();
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(comparePalette(grab));
        // The hidden fallback image's place, and the rest of a sixth row, is background.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1106, 561), QPoint(1134, 595)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(686, 561), QPoint(1105, 608)), kBackground));
        // The palette's right edge is pixel column 1134, as the grid's is.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1135, 385), QPoint(1201, 560)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(676, 385), QPoint(685, 560)), kBackground));
    }

    void paletteToolTipsNameCodeAndSymbol_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("space") << 0 << "0x20 space";
        QTest::newRow("A") << 33 << "0x41 capital letter A";
        QTest::newRow("hyphen") << 13 << "0x2D hyphen";
        QTest::newRow("car") << 64 << "0x60 car seen from the side";
        QTest::newRow("note") << 66 << "0x62 musical note";
        QTest::newRow("block") << 79 << "0x6F solid block, all eight columns wide";
    }
    void paletteToolTipsNameCodeAndSymbol()
    {
        QFETCH(int, image);
        QFETCH(QString, toolTip);
        auto window = startWindow<GridWindow>();
        ImageCellArray *palette = vec(*window);
        const QPoint local = paletteOrigin(image) + QPoint(14, 18) - palette->pos();
        QHelpEvent help(QEvent::ToolTip, local, palette->mapToGlobal(local));
        QApplication::sendEvent(palette, &help);
        QTRY_COMPARE(QToolTip::text(), toolTip);
        QToolTip::hideText();
    }

    void cellAtFindsTheCellUnderAPoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("cell");
        QTest::newRow("top left") << QPoint(0, 0) << 0;
        QTest::newRow("inside cell 0") << QPoint(27, 34) << 0;
        QTest::newRow("line shared by 0 and 1") << QPoint(28, 10) << 0;
        QTest::newRow("cell 1") << QPoint(29, 10) << 1;
        QTest::newRow("line shared by 0 and 40") << QPoint(10, 35) << 0;
        QTest::newRow("corner of 0, 1, 40, 41") << QPoint(28, 35) << 0;
        QTest::newRow("cell 41") << QPoint(29, 36) << 41;
        QTest::newRow("cell 399") << QPoint(1120, 350) << 399;
        QTest::newRow("right of the grid") << QPoint(1121, 10) << -1;
        QTest::newRow("below the grid") << QPoint(10, 351) << -1;
        QTest::newRow("left of the grid") << QPoint(-1, 10) << -1;
    }
    void cellAtFindsTheCellUnderAPoint()
    {
        QFETCH(QPoint, point);
        QFETCH(int, cell);
        GridWindow window;
        QCOMPARE(Image1(window)->cellAt(point), cell);
    }
};

QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
