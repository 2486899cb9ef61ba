/*
 * Checks the preview grid of 400 cells from outside: what the Test and Clear buttons draw and
 * announce, and what the tooltips and the accessible table say about a cell. A typical test starts
 * a window, changes it by a click, a key or a direct showGlyph call, and reads it back as a
 * grabbed image or as text. Cell and glyph are separate indexes, both from 0: Test puts glyph n
 * into cell n, while showGlyph pairs them freely.
 */
#include "Announcement.h"
#include "GridWindow.h"

#include <QAccessible>

#include <utility>

using namespace support;

namespace {

// Rows count from 0 here. The grid starts at y 21 and steps by 35, so row 2 begins at 21 + 70 =
// 91; 371 is the grid's last pixel line.
const QRect kRowsTwoToNine{QPoint(14, 91), QPoint(1134, 371)};

QString compareTestGlyphs(const QImage &grab)
{
    return compareGridCells(grab, testGlyphs());
}

// Callers may use the result without a null check, because a missing cell ends the program.
// QVERIFY can't do this here: it returns without a value, and this function has to return a
// pointer.
QAccessibleInterface *cellAt(QAccessibleInterface *table, int row, int column)
{
    QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
    if (!cell)
        qFatal("no cell at row %d, column %d", row, column);
    return cell;
}

// The button a test presses.
enum class Button { Test, Clear };

// What is done to the window before its cells are read.
enum class Before { Load, Test, TestThenClear, FallbackIn41 };

}  // namespace

// The test data columns hold both enums as QVariant, which needs them declared outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Button)
Q_DECLARE_METATYPE(Before)

class TestPreviewGrid : public QObject {
    Q_OBJECT

private slots:
    void testShowsTheCharacterSetInTheTopTwoRows()
    {
        auto window = startWindow<GridWindow>();
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        const QImage once = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareTestGlyphs(once));
        // The 80 glyphs fill rows 0 and 1 exactly, so everything below has to stay black.
        QUENNIX_EXPECT_EMPTY(compareArea(once, kRowsTwoToNine, Qt::black));
        // A second press must give the same picture as the first, pixel for pixel.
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
        QTest::addColumn<Button>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        for (const auto &[button, name] : {std::pair{Button::Test, "cmdTest"}, std::pair{Button::Clear, "cmdClear"}}) {
            QTest::addRow("%s, Return", name) << button << int(Qt::Key_Return) << int(Qt::NoModifier);
            // Enter sits on the keypad, so its event carries the keypad modifier.
            QTest::addRow("%s, Enter", name) << button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
            QTest::addRow("%s, Space", name) << button << int(Qt::Key_Space) << int(Qt::NoModifier);
        }
    }

    void keysPressAFocusedButton()
    {
        QFETCH(Button, button);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto window = startWindow<GridWindow>();
        const bool test = button == Button::Test;
        // Clear needs a glyph to remove: on a grid that is black already the check would pass even
        // if the key did nothing.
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

    // A listener hears what each button did, once a press.
    void buttonsSayWhatTheyDid()
    {
        auto window = startWindow<GridWindow>();
        auto *done = window->grid->findChild<Announcement *>();
        QVERIFY(done);
        QSignalSpy spoken(done, &Announcement::spoken);
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        // Checking the size first keeps the indexes 0 and 1 below in range.
        QCOMPARE(spoken.size(), 2);
        QCOMPARE(spoken[0].first().toString(), QStringLiteral("The preview shows the console's 80 characters in its first two rows"));
        QCOMPARE(spoken[1].first().toString(), QStringLiteral("The preview is blank"));
    }

    // The grid is the context of its buttons' connections: once it has gone, a click reaches nothing.
    void buttonsGoUnboundWithTheGrid()
    {
        auto window = startWindow<GridWindow>();
        // window->grid dangles from here on, so the rest of the test must not use it.
        delete window->grid;
        QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        QUENNIX_EXPECT_EMPTY(compareArea(grabWindow(*window), kGridArea, Qt::black));
    }

    void fallbackGlyphShowsInACell()
    {
        auto window = startWindow<GridWindow>();
        window->grid->showGlyph(41, 80);
        QUENNIX_EXPECT_EMPTY(compareGridCell(grabWindow(*window), 41, 80));
    }

    void previewToolTipsSayRowColumnAndWhatTheCellShows_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("glyph");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("first cell, blank") << 0 << 0 << "Row 1, column 1: blank";
        // Rows and columns count from 1: cell 47 is in row 47 / 40 + 1 = 2 and column 47 % 40 + 1
        // = 8; glyph 40 has code 32 + 40 = 72, or 0x48.
        QTest::newRow("H in row 2") << 47 << 40 << "Row 2, column 8: 0x48 capital letter H";
        QTest::newRow("symbol in the last cell") << 399 << 66 << "Row 10, column 40: 0x62 musical note";
        QTest::newRow("fallback") << 41 << 80 << "Row 2, column 2: red dot: no glyph for this character";
        QTest::newRow("copyright sign") << 2 << 71 << "Row 1, column 3: 0x67 copyright sign, letter C inside a ring";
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
        // The window isn't started, so the table's structure is checked before any picture is
        // loaded.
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
        // Ten rows and forty columns end at 9 and 39; one step past either gives no cell.
        QVERIFY(!table->tableInterface()->cellAt(10, 0));
        QVERIFY(!table->tableInterface()->cellAt(0, 40));
        QAccessibleInterface *cell = cellAt(table, 9, 39);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->tableCellInterface()->rowIndex(), 9);
        QCOMPARE(cell->tableCellInterface()->columnIndex(), 39);
        QCOMPARE(table->indexOfChild(cell), 399);
        QCOMPARE(table->child(399), cell);
        QCOMPARE(cell->parent(), table);
        QCOMPARE(cell->rect().size(), QSize(29, 36));
        // From the grid's corner at (14, 21): 14 + 39 * 28 = 1106 and 21 + 9 * 35 = 336.
        QCOMPARE(cell->rect().topLeft(), window.mapToGlobal(QPoint(1106, 336)));
        QCOMPARE(cell->text(QAccessible::Name), QString());  // no picture before the load
    }

    void previewCellsAreNamedAfterWhatTheyShow_data()
    {
        QTest::addColumn<Before>("before");
        QTest::addColumn<int>("cell");
        QTest::addColumn<QString>("name");
        // After loading, a cell has a blank picture and is named empty; before it, the name itself
        // is missing.
        QTest::newRow("loaded") << Before::Load << 0 << "empty";
        QTest::newRow("loaded, last cell") << Before::Load << 399 << "empty";
        // Test draws the space glyph here, yet the name is empty: space is kept for a cell of the
        // input text.
        QTest::newRow("Test, first cell") << Before::Test << 0 << "empty";
        QTest::newRow("Test, A") << Before::Test << 33 << "0x41 capital letter A";
        QTest::newRow("Test, last glyph") << Before::Test << 79 << "0x6F full block, solid block, all eight columns wide";
        QTest::newRow("Test, copyright sign") << Before::Test << 71 << "0x67 copyright sign, letter C inside a ring";
        QTest::newRow("Test, after its cells") << Before::Test << 80 << "empty";
        QTest::newRow("Clear after Test") << Before::TestThenClear << 33 << "empty";
        QTest::newRow("fallback glyph") << Before::FallbackIn41 << 41 << "red dot: no glyph for this character";
    }

    void previewCellsAreNamedAfterWhatTheyShow()
    {
        QFETCH(Before, before);
        QFETCH(int, cell);
        QFETCH(QString, name);
        auto window = startWindow<GridWindow>();
        // TestThenClear takes this branch and the next, so the click on Test comes before the one
        // on Clear.
        if (before == Before::Test || before == Before::TestThenClear)
            QTest::mouseClick(cmdTest(*window), Qt::LeftButton);
        if (before == Before::TestThenClear)
            QTest::mouseClick(cmdClear(*window), Qt::LeftButton);
        if (before == Before::FallbackIn41)
            window->grid->showGlyph(41, 80);
        // Turns the cell index into row and column, both from 0: 41 gives row 1, column 1.
        QAccessibleInterface *found = cellAt(accessible(Image1(*window)), cell / 40, cell % 40);
        QCOMPARE(found->text(QAccessible::Name), name);
    }
};

QTEST_MAIN(TestPreviewGrid)
#include "tst_preview_grid.moc"
