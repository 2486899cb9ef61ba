#pragma once

#include <QImage>
#include <QPainter>
#include <QProxyStyle>

#include <array>
#include <vector>

class QStyleOptionSlider;

// A style that draws as the application's does, except that it draws a scroll bar from pieces
// of one the style drew once: the style fills the bar's gradients pixel by pixel at every paint,
// and a resize repaints the whole bar at a new length. Along its length a Fusion bar is its ends,
// the groove and the handle; away from their edges each is the same line of pixels repeated, so a
// bar drawn with each long stretch cut short holds every pixel the long one has. The short bar is
// kept for its state, thickness and the handle's distance from the ends where that is short, and
// its edges are copied where they fall and its middles repeated. Over another style (whose groove
// may be a pattern, as the Windows style's checkerboard), where the short bar's geometry
// cannot be had from the style, where it shows what lies behind it, at a fractional scale, or
// through a painter that does not copy pixels as they are, it draws as the application's style.
class StretchedScrollBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    // A new instance of the style named `baseStyle`.
    explicit StretchedScrollBarStyle(const QString &baseStyle);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;

private:
    // The lengths along the bar of its five stretches: the start's end, the groove before the
    // handle, the handle, the groove after it and the far end, in the style's pixels.
    using Stretches = std::array<int, 5>;

    // What a short bar was drawn for.
    struct Key {
        Qt::Orientation orientation = Qt::Horizontal;
        int thickness = 0;
        Stretches lengths{};
        QStyle::State state;
        QStyle::SubControls subControls;
        QStyle::SubControls activeSubControls;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool upsideDown = false;
        qint64 palette = 0;
        const QWidget *widget = nullptr;
        QPainter::RenderHints hints;
        QImage::Format format = QImage::Format_Invalid;
        int ratio = 0;
        // Where the bar's corner falls on the device: away from its top left, the pixels of the
        // style's gradients come out a level apart here and there as it rounds.
        QPoint at;
        bool operator==(const Key &) const = default;
    };

    // A short bar in device pixels, and for each stretch cut short, its middle line repeated.
    // A null bar: the style's own drawing cannot be copied for this key.
    struct Pieces {
        QImage bar;
        std::array<QImage, 5> repeats;
    };

    const Pieces *piecesFor(const Key &key, const QStyleOptionSlider &option, const QWidget *widget) const;
    Pieces drawPieces(const Key &key, const QStyleOptionSlider &option, const QWidget *widget) const;

    // The few bars a window shows: its two, hovered, pressed and near an end; the most recently
    // made last.
    mutable std::vector<std::pair<Key, Pieces>> pieces_;
    // The looks found to cover all that is behind them, wherever they stand.
    mutable std::vector<Key> opaqueLooks_;
    // Whether the style below is Fusion, whose bars are known to be made so.
    const bool copiesPieces_;
};
