/*
 * Drives a GridWindow as a user, a screen reader or a direct caller would, and checks the preview
 * grid and the glyph palette. Most display tests start a window, change it by clicks, keys or
 * showGlyph, and then compare a window grab with the expected pictures or a plain colour. Tool
 * tips and accessible names are read back as text. Tests of table structure and of hit testing
 * build a bare GridWindow, because those must work before any picture is loaded.
 */
#include "support/GridWindow.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QToolTip>

using namespace support;

namespace {

// Rows count from 0 here. The grid's top left pixel is (14, 21) and a row advances 35 pixels, so
// row 2 starts at 21 + 2 * 35 = 91 and the grid ends at 21 + 10 * 35 = 371. Pixel row 91 is shared
// with row 1, so the bottom line of that row's pictures falls into this area too.
const QRect kRowsTwoToNine{QPoint(14, 91), QPoint(1134, 371)};

// The result is a text that QUENNIX_EXPECT_EMPTY wants empty, so a match is an empty string.
QString compareTestGlyphs(const QImage &grab)
{
    return compareGridCells(grab, testGlyphs());
}

// Sends the help event straight to the widget instead of hovering and waiting for the tool tip
// delay. The result is an empty string if no tip is visible afterwards.
QString toolTipAt(ImageCellArray &cells, QPoint inWindow)
{
    // pos() is relative to the parent widget, so this holds only while the parent's origin is also
    // the window's origin.
    const QPoint local = inWindow - cells.pos();
    QHelpEvent help(QEvent::ToolTip, local, cells.mapToGlobal(local));
    QApplication::sendEvent(&cells, &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    // The text has to be read before this call, which takes the tip down.
    QToolTip::hideText();
    return text;
}

// A missing interface ends the whole test run through qFatal, so callers can use the result
// without a null check. Qt keeps ownership of the interface, so callers must not delete it.
QAccessibleInterface *accessible(QWidget *widget)
{
    QAccessibleInterface *found = QAccessible::queryAccessibleInterface(widget);
    if (!found)
        qFatal("no accessible interface for %s", qPrintable(widget->objectName()));
    return found;
}

// Row and column count from 0. The table must offer a table interface, as it is used here without
// a check; a missing cell ends the run through qFatal. Tests that expect no cell therefore have to
// call the table interface directly.
QAccessibleInterface *cellAt(QAccessibleInterface *table, int row, int column)
{
    QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
    if (!cell)
        qFatal("no cell at row %d, column %d", row, column);
    return cell;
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
        // A second press must change nothing: its grab has to equal the first one pixel for pixel.
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        QUENNIX_EXPECT_EMPTY(compareImages(grabWindow(*window), once));
        QCOMPARE(window->lastCellIndex, qint16(399));
    }

    void clearBlanksEveryCell_data()
    {
        QTest::addColumn<bool>("testFirst");
        // With Test first, Clear has a filled grid to blank; without it, the last cell is the only
        // one that was changed.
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
        // The whole grid must be black, so a Clear that stopped short of cell 399 would leave its
        // A behind and fail here.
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
            // The keypad's Enter is a key code of its own and comes with the keypad modifier.
            // QPushButton treats Return and Enter apart from Space, so each of the three keys
            // needs a row.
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
        // The grid starts out blank, so without this glyph a key that did nothing would still pass
        // the check for Clear. The check for Test needs no such step, as a blank grid already
        // differs from the test glyphs.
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
        // Glyph 80 is the fallback, one past the 80 characters. Cell 41 is row 1, column 1 counted
        // from 0, so it has neighbours on all sides.
        window->grid->showGlyph(41, 80);
        QUENNIX_EXPECT_EMPTY(compareGridCell(grabWindow(*window), 41, 80));
    }

    // Every picture is opaque, so a new glyph leaves nothing of the old one; on a shared line
    // the lower index is the one drawn.
    void neighboursShareALineAndTheLowerIndexLiesOnTop()
    {
        auto window = startWindow<GridWindow>();
        // Glyph 79 is a solid block, so any part of it that a later glyph failed to cover would
        // show in the grab.
        window->grid->showGlyph(0, 79);
        window->grid->showGlyph(1, 79);
        window->grid->showGlyph(40, 79);
        window->grid->showGlyph(0, 33);
        // Cells 1 and 40 change after cell 0. If the latest change were drawn on top, they would
        // overwrite the right column and the bottom row of cell 0.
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
        // The visible palette spans columns 686 to 1134 and rows 385 to 560. That is 449 = 16 * 28
        // + 1 by 176 = 5 * 35 + 1 pixels, with the extra one because neighbours share a line.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(686, 561), QPoint(1105, 608)), kBackground));
        // The palette's right edge is pixel column 1134, as the grid's is.
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(1135, 385), QPoint(1201, 560)), kBackground));
        QUENNIX_EXPECT_EMPTY(compareArea(grab, QRect(QPoint(676, 385), QPoint(685, 560)), kBackground));
    }

    void paletteToolTipsNameCodeSymbolAndKey_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("toolTip");
        // Image 0 is code 0x20, and its key is spelled out because a space would be invisible in
        // the tip.
        QTest::newRow("space") << 0 << "0x20 space, key Space";
        QTest::newRow("A") << 33 << "0x41 capital letter A, key A";
        QTest::newRow("hyphen") << 13 << "0x2D hyphen, key -";
        QTest::newRow("car") << 64 << "0x60 car seen from the side, key `";
        QTest::newRow("arrow") << 65 << "0x61 arrow pointing up, key a";
        QTest::newRow("note") << 66 << "0x62 musical note, key b";
        QTest::newRow("block") << 79 << "0x6F solid block, all eight columns wide, key o";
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
        // toolTipAt gives an empty string when no tip comes up, which is what the hidden image's
        // place must do.
        QCOMPARE(toolTipAt(*vec(*window), QPoint(1120, 580)), QString());
    }

    void previewToolTipsSayRowColumnAndWhatTheCellShows_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("first cell, blank") << 0 << 0 << "Row 1, column 1: blank";
        QTest::newRow("H in row 2") << 47 << 40 << "Row 2, column 8: 0x48 capital letter H";
        // Cell 47 is 47 / 40 = 1 and 47 % 40 = 7 counted from 0, which the tip shows as row 2,
        // column 8. Glyph 40 is code 0x20 + 40 = 0x48.
        QTest::newRow("symbol in the last cell") << 399 << 66 << "Row 10, column 40: 0x62 musical note";
        // The last cell shows that both counts reach their upper ends, 10 and 40.
        QTest::newRow("fallback") << 41 << 80 << "Row 2, column 2: red dot: no glyph for this character";
    }
    void previewToolTipsSayRowColumnAndWhatTheCellShows()
    {
        QFETCH(int, cell);
        QFETCH(int, glyph);
        QFETCH(QString, toolTip);
        auto window = startWindow<GridWindow>();
        window->grid->showGlyph(qint16(cell), qint16(glyph));
        QCOMPARE(toolTipAt(*Image1(*window), cellCentre(cell)), toolTip);
    }

    void previewIsATableOfTenRowsOfForty()
    {
        // The window is built but not started: the table's shape, texts and cell positions must be
        // there before any picture is.
        GridWindow window;
        QAccessibleInterface *table = accessible(Image1(window));
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Preview"));
        QCOMPARE(table->text(QAccessible::Description),
                 QStringLiteral("The input text as the console draws it, 40 characters to a row, 10 rows"));
        QVERIFY(table->tableInterface());
        QCOMPARE(table->tableInterface()->rowCount(), 10);
        QCOMPARE(table->tableInterface()->columnCount(), 40);
        QCOMPARE(table->childCount(), 400);
        // One past the last row and one past the last column must each give null and not wrap
        // round to another cell.
        QVERIFY(!table->tableInterface()->cellAt(10, 0));
        QVERIFY(!table->tableInterface()->cellAt(0, 40));
        QAccessibleInterface *cell = cellAt(table, 9, 39);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 9);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 39);
        // Children are numbered row by row: 9 * 40 + 39 = 399.
        QCOMPARE(table->indexOfChild(cell), 399);
        // The comparison is of pointers, so both ways to the cell must yield the same interface
        // object.
        QCOMPARE(table->child(399), cell);
        QCOMPARE(cell->parent(), table);
        // A cell is 29 by 36 pixels although cells advance by 28 and 35, because its last column
        // and row are shared with its neighbours.
        QCOMPARE(cell->rect().size(), QSize(29, 36));
        // Accessible rectangles are in screen coordinates. In the window the cell starts at 14 +
        // 39 * 28 = 1106 and 21 + 9 * 35 = 336.
        QCOMPARE(cell->rect().topLeft(), window.mapToGlobal(QPoint(1106, 336)));
        QCOMPARE(cell->text(QAccessible::Name), QString());  // no picture before the load
    }

    void previewCellsAreNamedAfterWhatTheyShow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        QTest::newRow("loaded") << "load" << 0 << "blank";
        QTest::newRow("loaded, last cell") << "load" << 399 << "blank";
        // Test puts the space glyph into cell 0, so a blank name is right here even after the
        // press.
        QTest::newRow("Test, first cell") << "test" << 0 << "blank";
        QTest::newRow("Test, A") << "test" << 33 << "0x41 capital letter A";
        QTest::newRow("Test, last glyph") << "test" << 79 << "0x6F solid block, all eight columns wide";
        // The 80 test glyphs fill cells 0 to 79, so cell 80 is the first one they leave blank.
        QTest::newRow("Test, after its cells") << "test" << 80 << "blank";
        QTest::newRow("Clear after Test") << "test, clear" << 33 << "blank";
        QTest::newRow("fallback glyph") << "fallback in 41" << 41 << "red dot: no glyph for this character";
    }
    void previewCellsAreNamedAfterWhatTheyShow()
    {
        QFETCH(QString, action);
        QFETCH(int, cell);
        QFETCH(QString, name);
        auto window = startWindow<GridWindow>();
        // The action text is matched by its start and its end, so "test, clear" presses Test and
        // then Clear, while "load" matches nothing and leaves the window as it started.
        if (action.startsWith(QStringLiteral("test")))
            QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        if (action.endsWith(QStringLiteral("clear")))
            QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        if (action == QStringLiteral("fallback in 41"))
            window->grid->showGlyph(41, 80);
        // The quotient is the row and the remainder the column: cell 41 becomes row 1, column 1.
        QAccessibleInterface *found = cellAt(accessible(Image1(*window)), cell / 40, cell % 40);
        QCOMPARE(found->text(QAccessible::Name), name);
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
        // The hidden image must not turn up as an extra child behind the 80 buttons.
        QVERIFY(!palette->child(80));
        for (int image = 0; image < 80; ++image) {
            QAccessibleInterface *button = palette->child(image);
            QVERIFY(button);
            QCOMPARE(button->role(), QAccessible::Button);
            QVERIFY(button->actionInterface());
            QCOMPARE(button->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
            QVERIFY(!button->text(QAccessible::Name).isEmpty());
        }
        QCOMPARE(palette->child(0)->text(QAccessible::Name), QStringLiteral("0x20 space"));
        QCOMPARE(palette->child(33)->text(QAccessible::Name), QStringLiteral("0x41 capital letter A"));
        QCOMPARE(palette->child(65)->text(QAccessible::Name), QStringLiteral("0x61 arrow pointing up"));
        // The key is given in the description, so the accessible name stays shorter than the tool
        // tip, which holds both.
        QCOMPARE(palette->child(65)->text(QAccessible::Description),
                 QStringLiteral("Appends the character of key a to the input text"));
        QCOMPARE(palette->child(79)->text(QAccessible::Name), QStringLiteral("0x6F solid block, all eight columns wide"));
        const QPoint underImage79 = window->mapToGlobal(QPoint(1120, 580));
        // Screen readers also search by screen position, so the hidden image must be absent there
        // as well as from the child list.
        QVERIFY(!palette->childAt(underImage79.x(), underImage79.y()));
        const QPoint onImage33 = window->mapToGlobal(paletteCentre(33));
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
        // Connected before the action, so that the signal it raises is counted.
        QSignalSpy clicks(vec(*window), &ImageCellArray::clicked);
        // The press goes through the accessible button alone, with no mouse event, and must still
        // raise the same signal as a click.
        accessible(vec(*window))->child(image)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.first().first().toInt(), image);
    }

    void cellAtFindsTheCellUnderAPoint_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("cell");
        QTest::newRow("top left") << QPoint(0, 0) << 0;
        QTest::newRow("inside cell 0") << QPoint(27, 34) << 0;
        // Cells advance by 28 pixels but are 29 wide, so x = 28 belongs to both cell 0 and cell 1.
        // The lower index wins, as it does in drawing.
        QTest::newRow("line shared by 0 and 1") << QPoint(28, 10) << 0;
        QTest::newRow("cell 1") << QPoint(29, 10) << 1;
        QTest::newRow("line shared by 0 and 40") << QPoint(10, 35) << 0;
        QTest::newRow("corner of 0, 1, 40, 41") << QPoint(28, 35) << 0;
        QTest::newRow("cell 41") << QPoint(29, 36) << 41;
        // The grid is 40 * 28 + 1 = 1121 by 10 * 35 + 1 = 351 pixels, so this is its very last
        // pixel.
        QTest::newRow("cell 399") << QPoint(1120, 350) << 399;
        QTest::newRow("right of the grid") << QPoint(1121, 10) << -1;
        QTest::newRow("below the grid") << QPoint(10, 351) << -1;
        // In C++ -1 / 28 is 0, so a plain division would take this point for column 0; a negative
        // coordinate must be turned away.
        QTest::newRow("left of the grid") << QPoint(-1, 10) << -1;
    }
    void cellAtFindsTheCellUnderAPoint()
    {
        QFETCH(QPoint, point);
        QFETCH(int, cell);
        GridWindow window;
        // The point is relative to the cell array and not to the window, so (0, 0) is the corner
        // of cell 0.
        QCOMPARE(Image1(window)->cellAt(point), cell);
    }
};

// The class is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
