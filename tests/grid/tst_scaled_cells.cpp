// Run once per screen density (QT_SCALE_FACTOR 1, 2 and 1.5): a cell draws the picture made for
// the density, or the next larger one scaled down, and still covers its 29 x 36 logical pixels.
#include "GridWindow.h"

#include <QPainter>

using namespace support;

namespace {

// `picture` drawn smoothly onto the device pixels of `cell`, cut to `area`.
QImage drawnAt(const QImage &picture, const QRectF &cell, const QRect &area)
{
    QImage canvas(area.size(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QImage source = picture;
    source.setDevicePixelRatio(1);
    painter.drawImage(cell.translated(-area.topLeft()), source);
    return canvas;
}

// The mean of the channels' absolute differences.
double meanDifference(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * a.width() * a.height());
}

}  // namespace

class TestScaledCells : public QObject {
    Q_OBJECT

private slots:
    void cellShowsThePictureMadeForTheDensity()
    {
        auto window = startWindow<GridWindow>();
        window->grid->showGlyph(41, 33);  // row 1, column 1: its left column and top row are shared
        window->grid->showGlyph(42, 80);
        const qreal ratio = window->devicePixelRatioF();
        qInfo("device pixel ratio %g", ratio);
        const QImage grab = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(grab.size(), (QSizeF(1202, 762) * ratio).toSize());

        if (ratio == 1.0 || ratio == 2.0) {
            const int scale = int(ratio);
            for (auto [cell, glyph] : {std::pair{41, 33}, std::pair{42, 80}}) {
                const QImage &picture = glyphs::glyphPictureAtScale(glyph, scale);
                QCOMPARE(picture.size(), QSize(29, 36) * scale);
                const QPoint origin = cellOrigin(cell) * scale;
                // The cell's left column and top row lie under its lower-index neighbours.
                const QRect own(QPoint(scale, scale), picture.size() - QSize(scale, scale));
                QUENNIX_EXPECT_EMPTY(compareImages(grab.copy(own.translated(origin)), picture.copy(own)));
            }
        } else {
            // Scaled down from the next larger picture: the A's bar on row 5 (y = 20, 21;
            // x = 8 to 20) is at full brightness, and the cell ends where its neighbours start.
            const QPoint bar = ((cellOrigin(41) + QPointF(14, 21)) * ratio).toPoint();
            const QRgb p = grab.pixel(bar);
            QVERIFY2(qBlue(p) > 235 && qGreen(p) > 220 && qRed(p) > 200, qPrintable(QString::number(p, 16)));
            // The cell looks like the 2x picture made smaller, not like the 1x one made larger.
            const QRectF cell(cellOrigin(41) * ratio, QSizeF(29, 36) * ratio);
            const QRect inner = cell.toAlignedRect().adjusted(2, 2, -3, -3);
            const QImage shown = grab.copy(inner);
            const double from2x = meanDifference(shown, drawnAt(glyphs::glyphPictureAtScale(33, 2), cell, inner));
            const double from1x = meanDifference(shown, drawnAt(glyphs::glyphPictureAtScale(33, 1), cell, inner));
            qInfo("mean difference from the 2x picture %.2f, from the 1x picture %.2f", from2x, from1x);
            QVERIFY2(from2x < 1.0 && from1x > 4 * from2x + 2, qPrintable(QStringLiteral("%1 and %2").arg(from2x).arg(from1x)));
        }
        // The grid still ends at logical pixel 1134: its right neighbour is the background.
        const QPoint beyond = (QPointF(1136, 30) * ratio).toPoint();
        QCOMPARE(grab.pixel(beyond) & 0xFFFFFF, kBackground.rgb() & 0xFFFFFF);
    }
};

QTEST_MAIN(TestScaledCells)
#include "tst_scaled_cells.moc"
