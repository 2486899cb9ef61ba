#pragma once

#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionFrame>

#include <vector>

// A style that draws as the application's does, except that it copies a line edit's frame from a
// picture made once for the frame's size, state, palette and the colour behind it: the style's
// rounded, antialiased frame costs more to draw than a read-out's few digits. At a fractional
// scale a copy would round the frame's edges differently from drawing them in place, so there it
// draws as the application's style does.
class ReadOutFrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    // A new instance of the style named `baseStyle`.
    explicit ReadOutFrameStyle(const QString &baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

private:
    // What a frame picture was drawn for.
    struct FrameKey {
        QSize size;
        QStyle::State state;
        qint64 palette = 0;
        QRgb behind = 0;
        int lineWidth = 0;
        QStyleOptionFrame::FrameFeatures features;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal ratio = 0;
        bool operator==(const FrameKey &) const = default;
    };

    // The few frames a read-out shows, focused or not, in an active window or not; the most
    // recently made last.
    mutable std::vector<std::pair<FrameKey, QPixmap>> pictures_;
};
