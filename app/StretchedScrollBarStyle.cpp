#include "StretchedScrollBarStyle.h"

#include <QPaintEngine>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace {

// How far along the bar the style's drawing of an edge reaches, with room to spare. A stretch is
// cut to twice that and one line, whose middle line is then repeated.
constexpr int kEdge = 4;
constexpr int kShort = 2 * kEdge + 1;
// The lines of a repeated middle, so that a long stretch takes a few copies.
constexpr int kRepeatLines = 64;
constexpr std::size_t kPiecesKept = 12;

int startOf(const QRect &rect, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? rect.left() : rect.top();
}

int lengthOf(const QSize &size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

// The part of a bar from `from` along its length, `count` lines long, at full thickness.
QRect span(int from, int count, int thickness, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? QRect(from, 0, count, thickness) : QRect(0, from, thickness, count);
}

QPoint alongBy(const QPoint &corner, int offset, Qt::Orientation orientation)
{
    return corner + (orientation == Qt::Horizontal ? QPoint(offset, 0) : QPoint(0, offset));
}

// The format of the picture the painter draws on, where its pixels are copied as they are and
// the style draws on it as on a picture of ours: scaled by the device's ratio, shifted by whole
// pixels.
QImage::Format copyableFormat(QPainter &painter, int ratio)
{
    const QTransform &world = painter.worldTransform();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != ratio || toDevice.m22() != ratio ||
        toDevice.dx() != std::floor(toDevice.dx()) || toDevice.dy() != std::floor(toDevice.dy()))
        return QImage::Format_Invalid;
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.opacity() != 1.0 ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || world.type() > QTransform::TxTranslate ||
        world.dx() != std::floor(world.dx()) || world.dy() != std::floor(world.dy()))
        return QImage::Format_Invalid;
    const QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return QImage::Format_Invalid;
    const QImage::Format format = static_cast<const QImage *>(device)->format();
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied ? format
                                                                                            : QImage::Format_Invalid;
}

// The `count` lines of `bar` from `from` along its length, `times` times over.
QImage repeated(const QImage &bar, int from, int count, int times, Qt::Orientation orientation)
{
    const Qt::Orientation across = orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
    QImage repeat(span(0, count * times, lengthOf(bar.size(), across), orientation).size(), bar.format());
    // Both formats the bar is drawn in hold a pixel in four bytes.
    constexpr std::size_t kPixel = 4;
    for (int y = 0; y < repeat.height(); ++y) {
        uchar *target = repeat.scanLine(y);
        if (orientation == Qt::Horizontal) {
            // The line once, then what the row holds so far copied after itself.
            std::memcpy(target, bar.constScanLine(y) + from * kPixel, count * kPixel);
            for (std::size_t done = count * kPixel, all = done * times; done < all; done *= 2)
                std::memcpy(target + done, target, std::min(done, all - done));
        } else {
            std::memcpy(target, bar.constScanLine(from + y % count), repeat.width() * kPixel);
        }
    }
    return repeat;
}

}  // namespace

StretchedScrollBarStyle::StretchedScrollBarStyle(const QString &baseStyle)
    : QProxyStyle(baseStyle),
      // Fusion's bars are lines repeated along their length; another style's may hold a pattern.
      copiesPieces_(this->baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0)
{
}

void StretchedScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                 QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    const qreal ratio = painter->device()->devicePixelRatio();
    const QImage::Format format =
        ratio >= 1 && ratio == std::floor(ratio) ? copyableFormat(*painter, int(ratio)) : QImage::Format_Invalid;
    // A bar that comes and goes is drawn as it fades.
    if (!copiesPieces_ || control != CC_ScrollBar || !bar || bar->rect.isEmpty() || format == QImage::Format_Invalid ||
        proxy()->styleHint(SH_ScrollBar_Transient, option, widget))
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    const Qt::Orientation orientation = bar->orientation;
    const QRect groove = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarGroove, widget);
    const QRect handle = proxy()->subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    const int start = startOf(bar->rect, orientation);
    const int length = lengthOf(bar->rect.size(), orientation);
    const int grooveStart = startOf(groove, orientation) - start;
    const int grooveEnd = grooveStart + lengthOf(groove.size(), orientation);
    const int handleStart = startOf(handle, orientation) - start;
    const int handleEnd = handleStart + lengthOf(handle.size(), orientation);
    if (!(0 <= grooveStart && grooveStart <= handleStart && handleStart < handleEnd && handleEnd <= grooveEnd &&
          grooveEnd <= length))
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    const Stretches lengths{grooveStart, handleStart - grooveStart, handleEnd - handleStart, grooveEnd - handleEnd,
                            length - grooveEnd};
    // The handle is never shorter than the style's least; cut to less, the style would lengthen it.
    const int shortHandle = std::max(kShort, proxy()->pixelMetric(PM_ScrollBarSliderMin, bar, widget));
    Key key;
    key.orientation = orientation;
    key.thickness = lengthOf(bar->rect.size(), orientation == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal);
    key.lengths = {lengths[0], std::min(lengths[1], kShort), std::min(lengths[2], shortHandle),
                   std::min(lengths[3], kShort), lengths[4]};
    key.state = bar->state;
    key.subControls = bar->subControls;
    key.activeSubControls = bar->activeSubControls;
    key.direction = bar->direction;
    key.upsideDown = bar->upsideDown;
    key.palette = bar->palette.cacheKey();
    key.widget = widget;
    key.hints = painter->renderHints();
    key.format = format;
    key.ratio = int(ratio);
    key.at = painter->deviceTransform().map(bar->rect.topLeft());
    const Pieces *pieces = piecesFor(key, *bar, widget);
    if (pieces->bar.isNull())
        return QProxyStyle::drawComplexControl(control, option, painter, widget);

    // From here in device pixels, which the pieces are copied in as they are.
    const int scale = key.ratio;
    const int thickness = key.thickness * scale;
    painter->save();
    painter->setWorldTransform(QTransform::fromScale(1.0 / scale, 1.0 / scale) * painter->worldTransform());
    const QPoint corner = bar->rect.topLeft() * scale;
    // Neighbouring copies of the short bar go as one.
    int copyAt = 0, copyFrom = 0, copyCount = 0;
    auto flush = [&] {
        if (copyCount > 0)
            painter->drawImage(alongBy(corner, copyAt, orientation), pieces->bar,
                               span(copyFrom, copyCount, thickness, orientation));
        copyCount = 0;
    };
    auto copy = [&](int at, int from, int count) {
        if (copyCount > 0 && at == copyAt + copyCount && from == copyFrom + copyCount) {
            copyCount += count;
            return;
        }
        flush();
        copyAt = at;
        copyFrom = from;
        copyCount = count;
    };
    int at = 0, from = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const int count = lengths[i] * scale, shortCount = key.lengths[i] * scale;
        if (count == shortCount) {
            copy(at, from, count);
        } else {
            const int edge = kEdge * scale;
            copy(at, from, edge);
            const QImage &repeat = pieces->repeats[i];
            const int repeatCount = lengthOf(repeat.size(), orientation);
            for (int middle = at + edge; middle < at + count - edge; middle += repeatCount)
                painter->drawImage(alongBy(corner, middle, orientation), repeat,
                                   span(0, std::min(repeatCount, at + count - edge - middle), thickness, orientation));
            copy(at + count - edge, from + shortCount - edge, edge);
        }
        at += count;
        from += shortCount;
    }
    flush();
    painter->restore();
}

const StretchedScrollBarStyle::Pieces *StretchedScrollBarStyle::piecesFor(const Key &key,
                                                                         const QStyleOptionSlider &option,
                                                                         const QWidget *widget) const
{
    auto found = std::find_if(pieces_.begin(), pieces_.end(), [&key](const auto &kept) { return kept.first == key; });
    if (found != pieces_.end())
        return &found->second;
    if (pieces_.size() == kPiecesKept)
        pieces_.erase(pieces_.begin());
    pieces_.emplace_back(key, drawPieces(key, option, widget));
    return &pieces_.back().second;
}

StretchedScrollBarStyle::Pieces StretchedScrollBarStyle::drawPieces(const Key &key, const QStyleOptionSlider &option,
                                                                    const QWidget *widget) const
{
    const Qt::Orientation orientation = key.orientation;
    const int length = std::accumulate(key.lengths.begin(), key.lengths.end(), 0);
    QStyleOptionSlider shortBar = option;
    shortBar.rect = span(0, length, key.thickness, orientation);
    // A range as long as the groove beside the handle, and a page as long as the handle, give the
    // handle its length and each value a place of its own; the value that puts it after the
    // first stretch of groove depends on which way the bar counts.
    shortBar.minimum = 0;
    shortBar.maximum = key.lengths[1] + key.lengths[3];
    shortBar.pageStep = key.lengths[2];
    const QRect wanted = span(key.lengths[0] + key.lengths[1], key.lengths[2], key.thickness, orientation);
    bool placed = false;
    for (const int value : {key.lengths[1], key.lengths[3]}) {
        shortBar.sliderPosition = shortBar.sliderValue = value;
        const QRect handle = proxy()->subControlRect(CC_ScrollBar, &shortBar, SC_ScrollBarSlider, widget);
        const QRect groove = proxy()->subControlRect(CC_ScrollBar, &shortBar, SC_ScrollBarGroove, widget);
        if (handle == wanted && startOf(groove, orientation) == key.lengths[0] &&
            lengthOf(groove.size(), orientation) == length - key.lengths[0] - key.lengths[4]) {
            placed = true;
            break;
        }
    }
    if (!placed)
        return {};

    const int scale = key.ratio;
    // Once for each look: a bar that lets what is behind it show cannot be copied onto another
    // background. Where it stands on the device does not change what shows through.
    Key look = key;
    look.at = {};
    if (std::find(opaqueLooks_.begin(), opaqueLooks_.end(), look) == opaqueLooks_.end()) {
        auto drawnOn = [&](const QColor &behind) {
            QImage picture(shortBar.rect.size() * scale, key.format);
            picture.setDevicePixelRatio(scale);
            picture.fill(behind);
            QPainter painter(&picture);
            painter.setRenderHints(painter.renderHints(), false);
            painter.setRenderHints(key.hints);
            QProxyStyle::drawComplexControl(CC_ScrollBar, &shortBar, &painter, widget);
            painter.end();
            return picture;
        };
        if (drawnOn(Qt::black) != drawnOn(Qt::white))
            return {};
        if (opaqueLooks_.size() == kPiecesKept)
            opaqueLooks_.erase(opaqueLooks_.begin());
        opaqueLooks_.push_back(look);
    }

    // Drawn where the bar stands on the device, so that the style's gradients round as they do
    // there: a picture that large, of which only the bar's own pixels are ever touched.
    const QRect onDevice(key.at, shortBar.rect.size() * scale);
    if (onDevice.left() < 0 || onDevice.top() < 0)
        return {};
    QImage device(onDevice.right() + 1, onDevice.bottom() + 1, key.format);
    if (device.isNull())
        return {};
    device.setDevicePixelRatio(scale);
    {
        QPainter painter(&device);
        painter.setRenderHints(painter.renderHints(), false);
        painter.setRenderHints(key.hints);
        painter.translate(QPointF(key.at) / scale);
        painter.setClipRect(shortBar.rect);
        QProxyStyle::drawComplexControl(CC_ScrollBar, &shortBar, &painter, widget);
    }
    Pieces pieces;
    pieces.bar = device.copy(onDevice);
    pieces.bar.setDevicePixelRatio(1);

    int from = 0;
    for (std::size_t i = 0; i < key.lengths.size(); ++i) {
        if ((i == 1 || i == 2 || i == 3) && key.lengths[i] >= kShort)
            pieces.repeats[i] = repeated(pieces.bar, (from + kEdge) * scale, scale, kRepeatLines, orientation);
        from += key.lengths[i];
    }
    return pieces;
}
