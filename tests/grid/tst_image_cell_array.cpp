/*
 * Checks how the array of cell images draws, takes clicks and finds a cell from a point. All three
 * rest on one layout: cells follow each other at a step of 28 by 35 pixels but are 29 by 36 in
 * size, so neighbours share a line that belongs to the lower index. The click test builds its
 * mouse events from a list of steps and compares the indexes that the clicked signal carried.
 */
#include "GridWindow.h"

#include <QSignalSpy>

using namespace support;

namespace {

// One press or release of `button` on a cell, as the window's mouse delivers it.
struct MouseStep {
    QEvent::Type type;
    Qt::MouseButton button;
    int cell;
};

}  // namespace
// QFETCH and addColumn carry the list in a QVariant, which needs the type declared; the macro has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<MouseStep>)

class TestImageCellArray : public QObject {
    Q_OBJECT

private slots:
    // Every picture is opaque, so a new glyph leaves nothing of the old one; on a shared line
    // the lower index is the one drawn.
    void neighboursShareALineAndTheLowerIndexLiesOnTop()
    {
        auto window = startWindow<GridWindow>();
        // All three cells first hold the full block, so any part of it that a later picture fails
        // to replace shows up in the comparison.
        window->grid->showGlyph(0, 79);
        window->grid->showGlyph(1, 79);
        window->grid->showGlyph(40, 79);
        // Cell 0 is redrawn before its right neighbour, 1, and the one below it, 40, so drawing
        // those later must not cover the shared lines.
        window->grid->showGlyph(0, 33);
        window->grid->showGlyph(1, 78);
        window->grid->showGlyph(40, 16);
        const QImage grab = grabWindow(*window);
        QUENNIX_EXPECT_EMPTY(compareGridCell(grab, 0, 33));  // all of cell 0, its right column and bottom row included
        QUENNIX_EXPECT_EMPTY(compareGridCell(grab, 1, 78));
        QUENNIX_EXPECT_EMPTY(compareGridCell(grab, 40, 16));
    }

    // A click is a left press and a left release on the same cell; any other button, or a release
    // on another cell, clicks nothing.
    void clickIsALeftPressAndReleaseOnOneCell_data()
    {
        QTest::addColumn<QList<MouseStep>>("steps");
        QTest::addColumn<QList<int>>("clicked");
        const auto press = QEvent::MouseButtonPress;
        const auto release = QEvent::MouseButtonRelease;
        QTest::newRow("left on one cell") << QList<MouseStep>{{press, Qt::LeftButton, 3}, {release, Qt::LeftButton, 3}} << QList<int>{3};
        QTest::newRow("left, released on another")
            << QList<MouseStep>{{press, Qt::LeftButton, 3}, {release, Qt::LeftButton, 5}} << QList<int>{};
        QTest::newRow("right press, left release on it")
            << QList<MouseStep>{{press, Qt::RightButton, 3}, {release, Qt::LeftButton, 3}} << QList<int>{};
        QTest::newRow("right press, left release on another")
            << QList<MouseStep>{{press, Qt::RightButton, 3}, {release, Qt::LeftButton, 5}} << QList<int>{};
        QTest::newRow("left press, right release")
            << QList<MouseStep>{{press, Qt::LeftButton, 3}, {release, Qt::RightButton, 3}} << QList<int>{};
        QTest::newRow("middle on one cell")
            << QList<MouseStep>{{press, Qt::MiddleButton, 3}, {release, Qt::MiddleButton, 3}} << QList<int>{};
        // The right press and release on cell 5 must leave nothing behind that spoils or redirects
        // the next click.
        QTest::newRow("a left click after a stray right press")
            << QList<MouseStep>{{press, Qt::RightButton, 5}, {release, Qt::RightButton, 5}, {press, Qt::LeftButton, 3},
                                {release, Qt::LeftButton, 3}}
            << QList<int>{3};
    }
    void clickIsALeftPressAndReleaseOnOneCell()
    {
        QFETCH(QList<MouseStep>, steps);
        QFETCH(QList<int>, clicked);
        auto window = startWindow<GridWindow>();
        ImageCellArray *cells = Image1(*window);
        QSignalSpy clicks(cells, &ImageCellArray::clicked);
        for (const MouseStep &step : steps) {
            // cellCentre counts from the parent's corner; subtracting pos() gives the point inside
            // the widget.
            const QPoint at = cellCentre(step.cell) - cells->pos();
            // In Qt a press event lists its own button among those held, and a release no longer
            // does.
            const Qt::MouseButtons held = step.type == QEvent::MouseButtonPress ? Qt::MouseButtons(step.button) : Qt::NoButton;
            QMouseEvent event(step.type, at, cells->mapToGlobal(at), step.button, held, Qt::NoModifier);
            // sendEvent delivers before it returns, so the spy is complete when the loop ends.
            QApplication::sendEvent(cells, &event);
        }
        QList<int> seen;
        for (const QList<QVariant> &click : clicks)
            seen << click.first().toInt();
        QCOMPARE(seen, clicked);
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
        // Column 39 begins at 39 * 28 = 1092 and row 9 at 9 * 35 = 315; adding 28 and 35 gives the
        // grid's last pixel, (1120, 350).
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

QTEST_MAIN(TestImageCellArray)
#include "tst_image_cell_array.moc"
