#include "text/ReadOutBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOptionFrame>
#include <QVarLengthArray>

#include <cmath>
#include <string>

namespace {

// The read-outs repaint on every keystroke, and the style's rounded, antialiased frame costs
// more to draw than their text: each read-out draws it once for its size, state and palette,
// and copies it until one of them changes.
class ReadOutStyle : public QProxyStyle {
public:
    explicit ReadOutStyle(QObject *owner) { setParent(owner); }

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (element != PE_PanelLineEdit || !frame) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The box paints opaque: what its rounded frame leaves is the window's colour behind it.
        const QColor behind = widget->parentWidget()->palette().color(QPalette::Window);
        // At a fractional scale the frame's edges fall inside device pixels, where a copy would
        // round them differently from drawing them in place.
        const qreal ratio = painter->device()->devicePixelRatio();
        if (ratio != std::floor(ratio)) {
            painter->fillRect(frame->rect, behind);
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const FrameKey key{frame->rect.size(), frame->state, frame->palette.cacheKey(), behind.rgba(), frame->lineWidth,
                           frame->direction, ratio};
        if (picture_.isNull() || !(key == key_)) {
            picture_ = QPixmap((QSizeF(key.size) * key.ratio).toSize());
            picture_.setDevicePixelRatio(key.ratio);
            picture_.fill(behind);
            QStyleOptionFrame atOrigin = *frame;
            atOrigin.rect.moveTopLeft({0, 0});
            QPainter onPicture(&picture_);
            QProxyStyle::drawPrimitive(element, &atOrigin, &onPicture, widget);
            key_ = key;
        }
        painter->drawPixmap(frame->rect.topLeft(), picture_);
    }

private:
    struct FrameKey {
        QSize size;
        QStyle::State state;
        qint64 palette = 0;
        QRgb behind = 0;
        int lineWidth = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        qreal ratio = 0;
        bool operator==(const FrameKey &) const = default;
    };
    mutable FrameKey key_;
    mutable QPixmap picture_;
};

// The standard box's gap between its contents rectangle and its line of text, at either end.
constexpr int kLineMargin = 2;

}  // namespace

ReadOutBox::ReadOutBox(QWidget *parent) : QLineEdit(parent), style_(new ReadOutStyle(this))
{
    setStyle(style_);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ReadOutBox::paintEvent(QPaintEvent *event)
{
    if (!paintWithoutLayout())
        QLineEdit::paintEvent(event);
}

bool ReadOutBox::paintWithoutLayout()
{
    // What a standard box draws beyond its text, a caret, a selection, a text being composed or
    // dropped, another place or direction, a style sheet's colours, is left to it.
    const QString shown = text();
    if (shown.isEmpty() || hasFocus() || hasSelectedText() || dropping_ || style() != style_ || echoMode() != Normal
        || !inputMask().isEmpty() || layoutDirection() != Qt::LeftToRight || !actions().isEmpty()
        || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft || (alignment() & (Qt::AlignTop | Qt::AlignBottom)))
        return false;
    const Face &glyphs = face();
    if (!glyphs.usable)
        return false;
    QVarLengthArray<quint32, 16> indexes;
    QVarLengthArray<QPointF, 16> positions;
    qreal width = 0;
    for (const QChar c : shown) {
        const auto *found = std::char_traits<char16_t>::find(Face::kCharacters, glyphs.glyphs.size(), c.unicode());
        if (!found)
            return false;
        const auto index = std::size_t(found - Face::kCharacters);
        indexes.append(glyphs.glyphs[index]);
        positions.append(QPointF(width, 0));
        width += glyphs.advances[index];
    }

    // The standard box's line: centred in the contents, as tall as the face's (which is taller
    // than these characters' ink), starting at the text's first character unless the text is
    // wider than the line and the caret stands elsewhere.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const QRect line(contents.x() + kLineMargin, contents.y() + (contents.height() - metrics.height() + 1) / 2,
                     contents.width() - 2 * kLineMargin, metrics.height());
    if (qRound(width) + 1 > line.width() && cursorPosition() != 0)
        return false;

    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setClipRect(contents);
    painter.setPen(palette().text().color());
    QGlyphRun run;
    run.setRawFont(glyphs.rawFont);
    run.setRawData(indexes.constData(), positions.constData(), int(indexes.size()));
    painter.drawGlyphRun(QPointF(line.x(), line.y() + glyphs.rawFont.ascent()), run);
    return true;
}

const ReadOutBox::Face &ReadOutBox::face()
{
    if (faceKnown_)
        return face_;
    faceKnown_ = true;
    face_ = Face();
    const QFont shownIn = font();
    // Unshaped, a standard box puts each glyph at the sum of the advances before it, from the
    // face's first font; shaped, kerning could move it, and spacing or lines would be added.
    if (!(shownIn.styleStrategy() & QFont::PreferNoShaping) || shownIn.letterSpacing() != 0 || shownIn.wordSpacing() != 0
        || shownIn.underline() || shownIn.overline() || shownIn.strikeOut())
        return face_;
    const QString characters = QString::fromUtf16(Face::kCharacters);
    const QFontMetrics metrics(shownIn);
    const QRawFont rawFont = QRawFont::fromFont(shownIn);
    if (!rawFont.isValid() || metrics.boundingRect(characters).height() > metrics.height()
        || qRound(rawFont.ascent()) != metrics.ascent())
        return face_;
    const QList<quint32> indexes = rawFont.glyphIndexesForString(characters);
    if (indexes.size() != qsizetype(face_.glyphs.size()) || indexes.contains(0))
        return face_;
    const QList<QPointF> advances = rawFont.advancesForGlyphIndexes(indexes);
    for (std::size_t i = 0; i < face_.glyphs.size(); ++i) {
        face_.glyphs[i] = indexes[qsizetype(i)];
        face_.advances[i] = advances[qsizetype(i)].x();
    }
    face_.rawFont = rawFont;
    face_.usable = true;
    return face_;
}

void ReadOutBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        faceKnown_ = false;
    QLineEdit::changeEvent(event);
}

void ReadOutBox::dragEnterEvent(QDragEnterEvent *event)
{
    dropping_ = true;  // the standard box shows where the text would go
    QLineEdit::dragEnterEvent(event);
}

void ReadOutBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    dropping_ = false;
    QLineEdit::dragLeaveEvent(event);
}

void ReadOutBox::dropEvent(QDropEvent *event)
{
    dropping_ = false;
    QLineEdit::dropEvent(event);
}
