#include "text/TextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegion>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace textbox {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The CR LF offset at which a block starts: its document position plus one extra
// character for each line break before it.
qsizetype crlfStart(const QTextBlock &block)
{
    return qsizetype(block.position()) + block.blockNumber();
}

// An offset on the LF of a break has no document position of its own: it goes to the
// break's start, or past the break when it ends a selection.
enum class OnLineFeed { BreakStart, BreakEnd };

int documentPosition(const QTextDocument &document, qsizetype crlfOffset, OnLineFeed onLineFeed)
{
    // Binary search for the last block that starts at or before the offset.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (crlfStart(document.findBlockByNumber(middle)) <= crlfOffset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    qsizetype inBlock = crlfOffset - crlfStart(block);
    if (inBlock == block.length() && onLineFeed == OnLineFeed::BreakStart)
        --inBlock;
    return block.position() + int(inBlock);
}

// Whether the box draws every character from its own face, never one merged in from another:
// then all its lines have that face's height.
bool inOneFace(const QFont &font)
{
    return font.styleStrategy() & QFont::NoFontMerging;
}

// Whether every glyph of `text` is its own character's alone: printable ASCII (and line breaks)
// in one face, drawn without shaping, so that no character moves or reshapes another.
bool glyphsStandAlone(const QFont &font, QStringView text)
{
    return inOneFace(font) && (font.styleStrategy() & QFont::PreferNoShaping) && std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= u' ' && c <= u'~') || c == u'\r' || c == u'\n';
    });
}

// Whether what stands left of a change on its line stays where it is: the line reads left to right
// from its left edge and breaks anywhere or nowhere.
bool keepsLinePrefixes(const QTextLayout &lines)
{
    const QTextOption &option = lines.textOption();
    return option.textDirection() == Qt::LeftToRight && (option.alignment() & Qt::AlignLeft)
        && (option.wrapMode() == QTextOption::WrapAnywhere || option.wrapMode() == QTextOption::NoWrap)
        && lines.preeditAreaText().isEmpty();
}

// What a change from `position` on, which made the box's text `newText`, leaves to repaint: the
// line of the character before the change, from that character on where nothing on it or after
// it can move what stands before, or all of it; and every line below it, down to the end of its
// block where nothing after the block moved (`restStays`). The lines come from the block's line
// data; a cursor placed inside a line would shape it again.
QRegion staleFrom(const QPlainTextEdit &box, int position, bool restStays, const QString &newText)
{
    const QTextBlock block = box.document()->findBlock(position);
    const QTextLayout &lines = *block.layout();
    const QRect viewport = box.viewport()->rect();
    // A cursor at the block's start is placed without shaping.
    const QRect blockStart = box.cursorRect(QTextCursor(block));
    const int inBlock = position - block.position();
    const QTextLine line = lines.lineForTextPosition(std::max(0, inBlock - 1));
    if (!line.isValid())
        return QRect(QPoint(viewport.left(), std::max(0, blockStart.top())), viewport.bottomRight());
    const QTextLine first = lines.lineAt(0);
    // Lines at fractional positions share a pixel row with the line above: start a row early.
    const qreal lineTop = line.y() - first.y();
    const bool wholePixels = lineTop == std::floor(lineTop) && line.height() == std::floor(line.height());
    const int top = blockStart.top() + qFloor(lineTop) - (wholePixels ? 0 : 1);
    const int below = blockStart.top() + qCeil(line.y() + line.height() - first.y());
    int left = viewport.left();
    // At a fractional scale the region's left edge falls inside a device pixel, which Qt's passes
    // for plain and selected text round differently.
    const qreal ratio = box.viewport()->devicePixelRatioF();
    if (inBlock > 0 && ratio == std::floor(ratio) && keepsLinePrefixes(lines)
        && glyphsStandAlone(box.font(), QStringView(newText).mid(crlfStart(block) + line.textStart()))) {
        // A glyph can reach left of where its character starts: a line's height is room enough.
        const qreal originX = blockStart.left() - first.cursorToX(0);
        left = std::max(left, qFloor(originX + line.cursorToX(inBlock - 1) - line.height()));
    }
    int bottom = viewport.bottom();
    if (restStays) {
        const QTextLine last = lines.lineAt(lines.lineCount() - 1);
        bottom = std::min(bottom, blockStart.top() + qCeil(last.y() + last.height() - first.y()) - 1);
    }
    QRegion stale(QRect(QPoint(left, std::max(0, top)), QPoint(viewport.right(), below - 1)));
    stale += QRect(QPoint(viewport.left(), below), QPoint(viewport.right(), bottom));
    return stale;
}

}  // namespace

QString text(const QPlainTextEdit &box)
{
    QString raw = box.document()->toRawText();
    return raw.replace(QChar::ParagraphSeparator, kLineBreak);
}

qsizetype length(const QPlainTextEdit &box)
{
    const QTextDocument &document = *box.document();
    // characterCount() holds one separator per block, the last block's included.
    return qsizetype(document.characterCount() - 1) + (document.blockCount() - 1);
}

void setText(QPlainTextEdit &box, const QString &newText)
{
    const QString oldText = text(box);
    if (oldText == newText)
        return;
    // Only the part that differs is replaced, so that the box lays out and paints no more than
    // what changed. A CR LF pair is never split, as the document holds it as one character.
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(oldText.size(), newText.size());
    while (prefix < shorter && oldText[prefix] == newText[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && oldText[oldText.size() - 1 - suffix] == newText[newText.size() - 1 - suffix])
        ++suffix;
    if (prefix > 0 && oldText[prefix - 1] == u'\r')
        --prefix;
    if (suffix > 0 && oldText[oldText.size() - suffix] == u'\n')
        --suffix;

    QTextDocument &document = *box.document();
    const int firstChange = documentPosition(document, prefix, OnLineFeed::BreakStart);
    // A block's layout drops its shaped text once laid out, and finding the repaint's start and
    // painting would shape it all again; the changed block keeps it.
    QTextLayout &changedLines = *document.findBlock(firstChange).layout();
    changedLines.setCacheEnabled(true);
    const int linesBefore = changedLines.lineCount();
    const int blocksBefore = document.blockCount();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QSizeF sizeBefore = layout->documentSize();
    {
        // The layout would have the box repaint all of itself for any change; the lines before
        // the first changed one still show what they showed, so only the rest is repainted.
        const QSignalBlocker quiet(layout);
        QTextCursor cursor(&document);
        // Inside an edit block the cursor does not lay the text out to find its place on screen.
        cursor.beginEditBlock();
        cursor.setPosition(firstChange);
        cursor.setPosition(documentPosition(document, oldText.size() - suffix, OnLineFeed::BreakEnd), QTextCursor::KeepAnchor);
        cursor.insertText(newText.mid(prefix, newText.size() - prefix - suffix));
        cursor.endEditBlock();
    }
    if (layout->documentSize() != sizeBefore)
        emit layout->documentSizeChanged(layout->documentSize());
    // A change inside one block that keeps its count of lines leaves every line after it where it
    // was, as long as all lines are of one height: they are in one face. Any block break, of any
    // kind, makes or ends a block.
    const QTextBlock changed = document.findBlock(firstChange);
    const int end = documentPosition(document, newText.size() - suffix, OnLineFeed::BreakEnd);
    layout->blockBoundingRect(changed);  // lays the block out if the change left it without lines
    const bool restStays = inOneFace(box.font()) && document.blockCount() == blocksBefore
        && document.findBlock(end) == changed && changed.layout()->lineCount() == linesBefore;
    box.viewport()->update(staleFrom(box, firstChange, restStays, newText));
    // Replacing the text by program is no edit of the user's to undo.
    document.clearUndoRedoStacks();
}

void append(QPlainTextEdit &box, const QString &added)
{
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    // An edit block of its own: undo would otherwise merge it with the typing before it.
    end.beginEditBlock();
    end.insertText(added);
    end.endEditBlock();
}

void select(QPlainTextEdit &box, qsizetype start, qsizetype count)
{
    const QTextDocument &document = *box.document();
    const qsizetype total = length(box);
    const qsizetype first = std::clamp<qsizetype>(start, 0, total);
    const qsizetype last = std::clamp<qsizetype>(first + std::max<qsizetype>(count, 0), first, total);
    int anchor = documentPosition(document, first, OnLineFeed::BreakStart);
    int position = documentPosition(document, last, OnLineFeed::BreakEnd);
    // Nor is a character outside the BMP split: either of its two units stands for both.
    if (anchor > 0 && document.characterAt(anchor).isLowSurrogate() && document.characterAt(anchor - 1).isHighSurrogate())
        --anchor;
    if (position > 0 && document.characterAt(position - 1).isHighSurrogate() && document.characterAt(position).isLowSurrogate())
        ++position;
    QTextCursor cursor(box.document());
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    box.setTextCursor(cursor);
}

void setReadOutText(QLineEdit &box, const QString &text)
{
    box.setText(text);
    box.setCursorPosition(0);
}

}  // namespace textbox

namespace {

// A line separator is shown as a line break but is a character of its own; a paragraph
// separator is what the document makes a real break of.
QString withParagraphBreaks(QString text)
{
    return text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
}

}  // namespace

MultiLineTextBox::MultiLineTextBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrapMode(QTextOption::WrapAnywhere);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent *event)
{
    // Shift+Return and Ctrl+Return would insert a line separator instead of a break, and so would
    // a key that types one: the box gets the plain key, or the key's text with real breaks.
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = lineBreak ? event->modifiers() & Qt::KeypadModifier : event->modifiers();
    const QString text = withParagraphBreaks(event->text());
    if (modifiers == event->modifiers() && text == event->text())
        return QPlainTextEdit::keyPressEvent(event);
    QKeyEvent plain(QEvent::KeyPress, event->key(), modifiers, text, event->isAutoRepeat(), ushort(event->count()));
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
}

void MultiLineTextBox::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().contains(QChar::LineSeparator))
        return QPlainTextEdit::inputMethodEvent(event);
    QInputMethodEvent committed(event->preeditString(), event->attributes());
    committed.setCommitString(withParagraphBreaks(event->commitString()), event->replacementStart(),
                              event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&committed);
}

void MultiLineTextBox::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText() || !source->text().contains(QChar::LineSeparator))
        return QPlainTextEdit::insertFromMimeData(source);
    QMimeData text;
    text.setText(withParagraphBreaks(source->text()));
    QPlainTextEdit::insertFromMimeData(&text);
}
