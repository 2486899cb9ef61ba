#include "text/ReadOutBox.h"

#include <QDragEnterEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <string>

namespace {

// QLineEdit's gap between its contents rectangle and its line of text, at either end.
constexpr int kLineMargin = 2;

}  // namespace

ReadOutBox::ReadOutBox(QWidget *parent) : QLineEdit(parent)
{
    // Nothing behind the box is drawn again when it repaints: it paints every pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Digits and capitals need no shaping, which lets them be drawn from measured glyphs; the
    // family and size still come from the window.
    QFont noShaping;
    noShaping.setStyleStrategy(QFont::PreferNoShaping);
    setFont(noShaping);
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, [this] {
        faceKnown_ = false;
        update();
    });
}

void ReadOutBox::paintEvent(QPaintEvent *event)
{
    const std::optional<PlainLine> plain = plainLine();
    // The standard box remembers where it last put its text, for clicks, drops and the caret;
    // only once it has put the text at the start of the same line may the read-out draw it so.
    if (plain && plain->line == placedLine_) {
        drawPlainLine(*plain);
        return;
    }
    {
        QPainter painter(this);
        painter.fillRect(rect(), behind());
    }
    QLineEdit::paintEvent(event);
    // A text wider than its line may stand scrolled, after the text before it, until a second
    // standard paint of the same text in a row puts it at its start.
    const bool atStart = plain && (plain->fits || text() == lastWideText_);
    placedLine_ = atStart ? plain->line : QRect();
    lastWideText_ = plain && !plain->fits ? text() : QString();
}

std::optional<ReadOutBox::PlainLine> ReadOutBox::plainLine()
{
    // What a standard box draws beyond its text, a caret, a selection, a text being composed or
    // dropped, another place or direction, a style sheet's colours, is left to it.
    const QString shown = text();
    if (shown.isEmpty() || hasFocus() || hasSelectedText() || dropping_ || style()->inherits("QStyleSheetStyle")
        || echoMode() != Normal || !inputMask().isEmpty() || layoutDirection() != Qt::LeftToRight || !actions().isEmpty()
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

    // QLineEdit's line: centred in the contents, as tall as the face's (which is taller than
    // these characters' ink), starting at the text's first character unless the text is wider
    // than the line and the caret stands elsewhere.
    initStyleOption(&plain.panel);
    plain.contents = style()->subElementRect(QStyle::SE_LineEditContents, &plain.panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    plain.line = QRect(plain.contents.x() + kLineMargin, plain.contents.y() + (plain.contents.height() - metrics.height() + 1) / 2,
                       plain.contents.width() - 2 * kLineMargin, metrics.height());
    plain.fits = qRound(width) + 1 <= plain.line.width();
    if (!plain.fits && cursorPosition() != 0)
        return std::nullopt;
    plain.baseline = QPointF(plain.line.x(), plain.line.y() + glyphs.rawFont.ascent());
    return plain;
}

void ReadOutBox::drawPlainLine(const PlainLine &plain)
{
    QPainter painter(this);
    drawFrame(painter, plain.panel);
    painter.setClipRect(plain.contents);
    painter.setPen(palette().text().color());
    QGlyphRun run;
    run.setRawFont(face_.rawFont);
    run.setRawData(plain.glyphs.constData(), plain.positions.constData(), int(plain.glyphs.size()));
    painter.drawGlyphRun(plain.baseline, run);
}

void ReadOutBox::drawFrame(QPainter &painter, const QStyleOptionFrame &panel)
{
    // The style's rounded, antialiased frame costs more to draw than the text: it is drawn once
    // for its size, state and palette, on the window's colour, and copied until one changes. At
    // a fractional scale its edges fall inside device pixels, where a copy would round them
    // differently from drawing them in place.
    const QColor window = behind();
    const qreal ratio = painter.device()->devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        painter.fillRect(panel.rect, window);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
        return;
    }
    const FrameKey key{panel.rect.size(), panel.state, panel.palette.cacheKey(), window.rgba(), panel.lineWidth,
                       panel.midLineWidth, panel.features, panel.direction, ratio};
    if (frame_.isNull() || !(key == frameKey_)) {
        frame_ = QPixmap((QSizeF(key.size) * ratio).toSize());
        frame_.setDevicePixelRatio(ratio);
        frame_.fill(window);
        QStyleOptionFrame atOrigin = panel;
        atOrigin.rect.moveTopLeft({0, 0});
        QPainter onPicture(&frame_);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &atOrigin, &onPicture, this);
        frameKey_ = key;
    }
    painter.drawPixmap(panel.rect.topLeft(), frame_);
}

// What shows through where the frame's corners leave the box: the colour of the window around
// it, or the window colour of its own palette where it is a window itself.
QColor ReadOutBox::behind() const
{
    return (parentWidget() ? parentWidget()->palette() : palette()).color(QPalette::Window);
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
    if (event->type() == QEvent::StyleChange)
        frame_ = QPixmap();  // another style draws another frame in the same state
    QLineEdit::changeEvent(event);
}

void ReadOutBox::dragEnterEvent(QDragEnterEvent *event)
{
    QLineEdit::dragEnterEvent(event);
    // The standard box shows where a text it takes would go; what it refuses never leaves it.
    dropping_ = event->isAccepted();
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
