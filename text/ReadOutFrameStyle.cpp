#include "text/ReadOutFrameStyle.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyleOptionFrame>
#include <QWidget>

#include <cmath>

ReadOutFrameStyle::ReadOutFrameStyle(const QString &baseStyle) : QProxyStyle(baseStyle) {}

void ReadOutFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                      const QWidget *widget) const
{
    const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    const qreal ratio = painter->device()->devicePixelRatio();
    if (element != PE_PanelLineEdit || !frame || !widget || ratio != std::floor(ratio))
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const QColor window = behind(*widget);
    const QString key = QStringLiteral("quennix-read-out-frame:%1x%2:%3:%4:%5:%6:%7:%8:%9")
                            .arg(frame->rect.width())
                            .arg(frame->rect.height())
                            .arg(uint(frame->state))
                            .arg(frame->palette.cacheKey())
                            .arg(window.rgba())
                            .arg(frame->lineWidth)
                            .arg(uint(frame->features))
                            .arg(int(frame->direction))
                            .arg(ratio);
    QPixmap picture;
    if (!QPixmapCache::find(key, &picture)) {
        picture = QPixmap((QSizeF(frame->rect.size()) * ratio).toSize());
        picture.setDevicePixelRatio(ratio);
        picture.fill(window);
        QStyleOptionFrame atOrigin = *frame;
        atOrigin.rect.moveTopLeft({0, 0});
        QPainter onPicture(&picture);
        QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
        onPicture.end();
        QPixmapCache::insert(key, picture);
    }
    painter->drawPixmap(frame->rect.topLeft(), picture);
}

QColor ReadOutFrameStyle::behind(const QWidget &box)
{
    return (box.parentWidget() ? box.parentWidget()->palette() : box.palette()).color(QPalette::Window);
}
