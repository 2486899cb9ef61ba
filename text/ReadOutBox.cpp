#include "text/ReadOutBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>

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
    const std::optional<PlainLine> plain = plainLine();
    // The standard box remembers where it last put its text, for clicks, drops and the caret:
    // after it has drawn anything else, it draws once more to put the text back at the start.
    if (plain && placedAtStart_) {
        drawPlainLine(*plain);
        return;
    }
    QLineEdit::paintEvent(event);
    placedAtStart_ = plain.has_value();
}

std::optional<ReadOutBox::PlainLine> ReadOutBox::plainLine()
{
    // What a standard box draws beyond its text, a caret, a selection, a text being composed or
    // dropped, another place or direction, a style sheet's colours, is left to it.
    const QString shown = text();
    if (shown.isEmpty() || hasFocus() || hasSelectedText() || dropping_ || style() != style_ || echoMode() != Normal
        || !inputMask().isEmpty() || layoutDirection() != Qt::LeftToRight || !actions().isEmpty()
        || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft || (alignment() & (Qt::AlignTop | Qt::AlignBottom)))
        return std::nullopt;
    const Face &glyphs = face();
    if (!glyphs.usable)
        return std::nullopt;
    PlainLine plain;
    qreal width = 0;
    for (const QChar c : shown) {
        const auto *found = std::char_traits<char16_t>::find(Face::kCharacters, glyphs.glyphs.size(), c.unicode());
        if (!found)
            return std::nullopt;
        const auto index = std::size_t(found - Face::kCharacters);
        plain.glyphs.append(glyphs.glyphs[index]);
        plain.positions.append(QPointF(width, 0));
        width += glyphs.advances[index];
    }

    // The standard box's line: centred in the contents, as tall as the face's (which is taller
    // than these characters' ink), starting at the text's first character unless the text is
    // wider than the line and the caret stands elsewhere.
    initStyleOption(&plain.panel);
    plain.contents = style()->subElementRect(QStyle::SE_LineEditContents, &plain.panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const QRect line(plain.contents.x() + kLineMargin, plain.contents.y() + (plain.contents.height() - metrics.height() + 1) / 2,
                     plain.contents.width() - 2 * kLineMargin, metrics.height());
    if (qRound(width) + 1 > line.width() && cursorPosition() != 0)
        return std::nullopt;
    plain.baseline = QPointF(line.x(), line.y() + glyphs.rawFont.ascent());
    return plain;
}

void ReadOutBox::drawPlainLine(const PlainLine &plain)
{
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &plain.panel, &painter, this);
    painter.setClipRect(plain.contents);
    painter.setPen(palette().text().color());
    QGlyphRun run;
    run.setRawFont(face_.rawFont);
    run.setRawData(plain.glyphs.constData(), plain.positions.constData(), int(plain.glyphs.size()));
    painter.drawGlyphRun(plain.baseline, run);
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        placedAtStart_ = false;
    QLineEdit::changeEvent(event);
}

void ReadOutBox::resizeEvent(QResizeEvent *event)
{
    placedAtStart_ = false;
    QLineEdit::resizeEvent(event);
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
