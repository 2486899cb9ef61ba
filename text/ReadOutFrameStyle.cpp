#include "ReadOutFrameStyle.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kPicturesKept = 8;

// What shows through where the frame's corners leave the box: the colour of the window around it,
// or the window colour of its own palette where it is a window itself.
QColor behind(const QWidget &box)
{
    return (box.parentWidget() ? box.parentWidget()->palette() : box.palette()).color(QPalette::Window);
}

}  // namespace

ReadOutFrameStyle::ReadOutFrameStyle(const QString &baseStyle) : QProxyStyle(baseStyle) {}

void ReadOutFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const qreal ratio = painter->device()->devicePixelRatio();
    if (element != PE_PanelLineEdit || !frame || !widget || ratio != std::floor(ratio))
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QColor window = behind(*widget);
    // The position is left out of the key, so a frame that only moves keeps its picture.
    const FrameKey key{frame->rect.size(), frame->state, frame->palette.cacheKey(), window.rgba(),
                       frame->lineWidth, frame->features, frame->direction, ratio};
    auto found = std::find_if(pictures_.begin(), pictures_.end(), [&key](const auto &kept) { return kept.first == key; });
    if (found == pictures_.end()) {
        // The picture is sized in device pixels: 80 by 20 at a ratio of 2 needs 160 by 40. Setting
        // the ratio lets the style go on drawing in the box's own units.
        QPixmap picture((QSizeF(key.size) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        // A new pixmap's content is undefined, and the frame does not cover its corners.
        picture.fill(window);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft({0, 0});
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
        onPicture.end();
        // New pictures go to the end, so the first is the oldest made, even if it was used a
        // moment ago.
        if (pictures_.size() == kPicturesKept)
            pictures_.erase(pictures_.begin());
        pictures_.emplace_back(key, picture);
        found = pictures_.end() - 1;
    }
    painter->drawPixmap(frame->rect.topLeft(), found->second);
}
