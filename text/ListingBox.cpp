#include "ListingBox.h"

#include "ListingLayout.h"
#include "TextBox.h"

#include <QAbstractTextDocumentLayout>
#include <QRegion>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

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
// from its left edge and breaks anywhere or nowhere, here cut back to the end of an entry, which
// each line decides from where it starts.
bool keepsLinePrefixes(const QTextLayout &lines)
{
    const QTextOption &option = lines.textOption();
    return option.textDirection() == Qt::LeftToRight && (option.alignment() & Qt::AlignLeft)
        && (option.wrapMode() == QTextOption::WrapAnywhere || option.wrapMode() == QTextOption::NoWrap)
        && lines.preeditAreaText().isEmpty();
}

}  // namespace

ListingBox::ListingBox(QWidget *parent) : MultiLineTextBox(parent, Wrap::Anywhere)
{
    // Lines that end only after an entry. The box's own document keeps what the box set up in it
    // (no width until it is shown); the layout measures with the viewport's resolution, as the
    // one it replaces did.
    document()->setDocumentLayout(new ListingLayout(document()));
    document()->documentLayout()->setPaintDevice(viewport());
    // A listing has no words: its lines break anywhere, cut back to their last whole entry, which
    // the narrowed repaint relies on.
    // The listing reads left to right whatever it holds; saying so spares every relayout, paint
    // and placing of a cursor a search through the whole listing for its direction.
    QTextOption option = document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    document()->setDefaultTextOption(option);
}

void ListingBox::setText(const QString &newText)
{
    const QString oldText = textbox::text(*this);
    if (oldText == newText)
        return;
    const textbox::Difference changed = textbox::difference(oldText, newText);
    QTextDocument &document = *this->document();
    const int firstChange = textbox::documentPosition(document, changed.prefix, textbox::OnLineFeed::BreakStart);
    // A block's layout drops its shaped text once laid out, and finding the repaint's start and
    // painting would shape it all again; the changed block keeps it.
    QTextLayout &changedLines = *document.findBlock(firstChange).layout();
    changedLines.setCacheEnabled(true);
    const int linesBefore = changedLines.lineCount();
    const int blocksBefore = document.blockCount();
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    const QSizeF sizeBefore = layout->documentSize();
    // A selection that ends where the change starts would take in what is put there: it keeps
    // to the entries it held, as its start does.
    const QTextCursor selection = textCursor();
    const bool selectionEndsAtChange = selection.hasSelection() && selection.selectionEnd() == firstChange;
    const int anchor = selection.anchor(), position = selection.position();
    {
        // The layout would have the box repaint all of itself for any change; the lines before
        // the first changed one still show what they showed, so only the rest is repainted.
        const QSignalBlocker quiet(layout);
        textbox::replaceDifference(document, oldText, newText, changed);
    }
    if (selectionEndsAtChange) {
        QTextCursor kept(&document);
        kept.setPosition(anchor);
        kept.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(kept);
    }
    if (layout->documentSize() != sizeBefore)
        emit layout->documentSizeChanged(layout->documentSize());
    // A change inside one block that keeps its count of lines leaves every line after it where it
    // was, as long as all lines are of one height: they are in one face. Any block break, of any
    // kind, makes or ends a block.
    const QTextBlock changedBlock = document.findBlock(firstChange);
    const int end = textbox::documentPosition(document, newText.size() - changed.suffix, textbox::OnLineFeed::BreakEnd);
    layout->blockBoundingRect(changedBlock);  // lays the block out if the change left it without lines
    const bool restStays = inOneFace(font()) && document.blockCount() == blocksBefore
        && document.findBlock(end) == changedBlock && changedBlock.layout()->lineCount() == linesBefore;
    // A line ends after the last whole entry that fits: an entry that changes can move up onto the
    // line before, after the entry that ends there.
    const qsizetype entryStart = changed.prefix == 0 ? 0
        : std::max(newText.lastIndexOf(u'.', changed.prefix - 1), newText.lastIndexOf(u'\n', changed.prefix - 1)) + 1;
    const int firstMoved = textbox::documentPosition(document, entryStart, textbox::OnLineFeed::BreakStart);
    viewport()->update(staleFrom(firstMoved, restStays, newText));
}

// What a change from `position` on, which made the box's text `newText`, leaves to repaint: the
// line of the character before the change, from that character on where nothing on it or after
// it can move what stands before, or all of it; and every line below it, down to the end of its
// block where nothing after the block moved (`restStays`). The lines come from the block's line
// data; a cursor placed inside a line would shape it again.
QRegion ListingBox::staleFrom(int position, bool restStays, const QString &newText) const
{
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout &lines = *block.layout();
    const QRect shown = viewport()->rect();
    // A cursor at the block's start is placed without shaping.
    const QRect blockStart = cursorRect(QTextCursor(block));
    const int inBlock = position - block.position();
    const QTextLine line = lines.lineForTextPosition(std::max(0, inBlock - 1));
    if (!line.isValid())
        return QRect(QPoint(shown.left(), std::max(0, blockStart.top())), shown.bottomRight());
    const QTextLine first = lines.lineAt(0);
    // Lines at fractional positions share a pixel row with the line above: start a row early.
    const qreal lineTop = line.y() - first.y();
    const bool wholePixels = lineTop == std::floor(lineTop) && line.height() == std::floor(line.height());
    const int top = blockStart.top() + qFloor(lineTop) - (wholePixels ? 0 : 1);
    const int below = blockStart.top() + qCeil(line.y() + line.height() - first.y());
    int left = shown.left();
    // At a fractional scale the region's left edge falls inside a device pixel, which Qt's passes
    // for plain and selected text round differently.
    const qreal ratio = viewport()->devicePixelRatioF();
    if (inBlock > 0 && ratio == std::floor(ratio) && keepsLinePrefixes(lines)
        && glyphsStandAlone(font(), QStringView(newText).mid(textbox::crlfStart(block) + line.textStart()))) {
        // A glyph can reach left of where its character starts: a line's height is room enough.
        const qreal originX = blockStart.left() - first.cursorToX(0);
        left = std::max(left, qFloor(originX + line.cursorToX(inBlock - 1) - line.height()));
    }
    int bottom = shown.bottom();
    if (restStays) {
        const QTextLine last = lines.lineAt(lines.lineCount() - 1);
        bottom = std::min(bottom, blockStart.top() + qCeil(last.y() + last.height() - first.y()) - 1);
    }
    QRegion stale(QRect(QPoint(left, std::max(0, top)), QPoint(shown.right(), below - 1)));
    stale += QRect(QPoint(shown.left(), below), QPoint(shown.right(), bottom));
    return stale;
}
