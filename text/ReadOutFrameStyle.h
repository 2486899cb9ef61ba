#pragma once

#include <QProxyStyle>

// A style that draws as the application's does, except that it copies a line edit's frame from a
// picture made once for the frame's size, state, palette and the colour behind it: the style's
// rounded, antialiased frame costs more to draw than a read-out's few digits. At a fractional
// scale a copy would round the frame's edges differently from drawing them in place, so there it
// draws as the application's style does.
class ReadOutFrameStyle : public QProxyStyle {
public:
    // A new instance of the style named `baseStyle`; the widget's own palette decides the colours.
    explicit ReadOutFrameStyle(const QString &baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;

    // What shows through where the frame's corners leave `box`: the colour of the window around it,
    // or the window colour of its own palette where it is a window itself.
    static QColor behind(const QWidget &box);
};
