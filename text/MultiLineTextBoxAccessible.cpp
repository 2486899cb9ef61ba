#include "MultiLineTextBoxAccessible.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

MultiLineTextBoxAccessible::MultiLineTextBoxAccessible(QPlainTextEdit *box)
    : EditableTextAccessible(box)
{
}

// The cursor is a separate one, so moving it leaves the box's caret alone until it is handed to
// setTextCursor(). The offset is clamped because a text cursor refuses a position outside the
// document and would stay at 0: in a text of 5 characters, 9 becomes 5 and -1 becomes 0.
QTextCursor MultiLineTextBoxAccessible::cursorAt(int offset) const
{
    QTextCursor cursor(box()->document());
    cursor.setPosition(qBound(0, offset, characterCount()));
    return cursor;
}

QString MultiLineTextBoxAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return box()->toPlainText();
    return QAccessibleWidget::text(t);
}

void MultiLineTextBoxAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::setText(t, text);
    // This also clears the undo history and any selection, unlike replaceText(), which edits
    // through a cursor.
    box()->setPlainText(text);
}

QAccessible::State MultiLineTextBoxAccessible::state() const
{
    QAccessible::State state = EditableTextAccessible::state();
    state.multiLine = true;
    return state;
}

// A box has at most one selection, so 0 is the only index with an answer. Without a selection both
// offsets are 0.
void MultiLineTextBoxAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = box()->textCursor();
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int MultiLineTextBoxAccessible::selectionCount() const
{
    return box()->textCursor().hasSelection() ? 1 : 0;
}

// There is no second selection to add: this one replaces what was selected.
void MultiLineTextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void MultiLineTextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    // textCursor() returns a copy, so the change shows only once it is set back. The caret stays
    // where it was.
    QTextCursor cursor = box()->textCursor();
    cursor.clearSelection();
    box()->setTextCursor(cursor);
}

void MultiLineTextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // The anchor goes to the start and the caret to the end. Offsets given in reverse select the
    // same text with the caret in front of it.
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(qBound(0, endOffset, characterCount()), QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
}

int MultiLineTextBoxAccessible::cursorPosition() const
{
    return box()->textCursor().position();
}

void MultiLineTextBoxAccessible::setCursorPosition(int position)
{
    box()->setTextCursor(cursorAt(position));
}

QString MultiLineTextBoxAccessible::text(int startOffset, int endOffset) const
{
    // Without this test, reversed offsets would select backwards and return the text between them.
    if (startOffset > endOffset)
        return {};
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(qBound(0, endOffset, characterCount()), QTextCursor::KeepAnchor);
    // The selected text has a paragraph separator for each break. One character replaces one, so
    // the length still agrees with the offsets.
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

QString MultiLineTextBoxAccessible::lineAt(int offset, int *startOffset, int *endOffset) const
{
    // Both moves follow the lines of the layout, not the paragraphs. The second keeps the anchor
    // at the line's start, so the selection is the line's text.
    QTextCursor cursor = cursorAt(offset);
    cursor.movePosition(QTextCursor::StartOfLine);
    *startOffset = cursor.position();
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    *endOffset = cursor.position();
    return cursor.selectedText();
}

QString MultiLineTextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                     int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
    int start = 0, end = 0;
    lineAt(offset, &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The position before a line's start belongs to the line above. In "ab", break, "cd", offset 4
    // has its line start at 3, and lineAt(2) gives "ab".
    return lineAt(start - 1, startOffset, endOffset);
}

QString MultiLineTextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                    int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
    int start = 0, end = 0;
    lineAt(offset, &start, &end);
    // A line that ends its paragraph is followed by the break; a wrapped one by the next line at once.
    const QTextBlock block = box()->document()->findBlock(end);
    // A block's length includes its separator. In "ab", break, "cd", the first block has length 3,
    // so the end 2 equals 0 + 3 - 1 and the next line starts at 3. From the last line, next would
    // be 6, past the 5 characters.
    const int next = end == block.position() + block.length() - 1 ? end + 1 : end;
    if (next > characterCount() || next == start) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return lineAt(next, startOffset, endOffset);
}

QString MultiLineTextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                                 int *startOffset, int *endOffset) const
{
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // An offset outside the text is refused here, where lineAt() would clamp it. The count itself
    // is allowed: it is the caret's place after the last character.
    if (offset < 0 || offset > characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return lineAt(offset, startOffset, endOffset);
}

int MultiLineTextBoxAccessible::characterCount() const
{
    return box()->document()->characterCount() - 1;  // the document's last paragraph separator is no character
}

QRect MultiLineTextBoxAccessible::characterRect(int offset) const
{
    if (offset < 0 || offset > characterCount())
        return {};
    // The cursor's rectangle gives the place and the height; its width is that of a caret and is
    // replaced. A line break and the end of the text have no glyph and get a width of 1.
    QRect caret = box()->cursorRect(cursorAt(offset));
    const QChar character = box()->document()->characterAt(offset);
    const bool printable = offset < characterCount() && character != QChar::ParagraphSeparator;
    caret.setWidth(printable ? box()->fontMetrics().horizontalAdvance(character) : 1);
    return {box()->viewport()->mapToGlobal(caret.topLeft()), caret.size()};
}

int MultiLineTextBoxAccessible::offsetAtPoint(const QPoint &point) const
{
    // cursorForPosition() finds the nearest character for points outside too, so the viewport is
    // tested first.
    const QPoint local = box()->viewport()->mapFromGlobal(point);
    return box()->viewport()->rect().contains(local) ? box()->cursorForPosition(local).position() : -1;
}

void MultiLineTextBoxAccessible::scrollToSubstring(int startIndex, int)
{
    // The box scrolls by lines: its vertical bar counts the lines above the first one shown.
    const QTextBlock block = box()->document()->findBlock(qBound(0, startIndex, characterCount()));
    if (!block.isValid() || !block.layout())
        return;
    const QTextLine line = block.layout()->lineForTextPosition(startIndex - block.position());
    const int lineNumber = block.firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    QScrollBar *bar = box()->verticalScrollBar();
    const int shown = qMax(1, box()->viewport()->height() / qMax(1, box()->fontMetrics().lineSpacing()));
    if (lineNumber < bar->value() || lineNumber >= bar->value() + shown)
        bar->setValue(lineNumber);
}

void MultiLineTextBoxAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // Inserting over the selection removes it in the same undo step. Equal offsets select nothing
    // and only insert.
    QTextCursor cursor = cursorAt(startOffset);
    cursor.setPosition(qBound(0, endOffset, characterCount()), QTextCursor::KeepAnchor);
    cursor.insertText(text);
}
