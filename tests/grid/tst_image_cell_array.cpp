#include "support/GridWindow.h"

using namespace support;

class TestImageCellArray : public QObject {
    Q_OBJECT

private slots:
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

QTEST_MAIN(TestImageCellArray)
#include "tst_image_cell_array.moc"
