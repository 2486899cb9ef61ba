#include "TextBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace textbox {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// An edit block of its own: undo would otherwise merge the insertion with the typing before it.
QTextCursor insertAsOneEdit(QTextCursor cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    return cursor;
}

}  // namespace

qsizetype crlfStart(const QTextBlock &block)
{
    // The block number equals the count of line breaks before the block: in "ab\r\ncd" the second
    // block has position 3 and number 1, so it starts at 4.
    return qsizetype(block.position()) + block.blockNumber();
}

QString text(const QPlainTextEdit &box)
{
    // The raw text keeps no-break spaces, which toPlainText() would turn into ordinary ones.
    QString raw = box.document()->toRawText();
    return raw.replace(QChar::ParagraphSeparator, kLineBreak);
}

qsizetype length(const QPlainTextEdit &box)
{
    const QTextDocument &document = *box.document();
    // characterCount() holds one separator per block, the last block's included.
    return qsizetype(document.characterCount() - 1) + (document.blockCount() - 1);
}

Difference difference(const QString &oldText, const QString &newText)
{
    Difference common;
    const qsizetype shorter = std::min(oldText.size(), newText.size());
    while (common.prefix < shorter && oldText[common.prefix] == newText[common.prefix])
        ++common.prefix;
    // The suffix may not reach into the prefix: from "aa" to "aaa" the prefix is 2, which leaves 0
    // for the suffix and one "a" to insert.
    while (common.suffix < shorter - common.prefix
           && oldText[oldText.size() - 1 - common.suffix] == newText[newText.size() - 1 - common.suffix])
        ++common.suffix;
    if (common.prefix > 0 && oldText[common.prefix - 1] == u'\r')
        --common.prefix;
    if (common.suffix > 0 && oldText[oldText.size() - common.suffix] == u'\n')
        --common.suffix;
    return common;
}

int documentPosition(const QTextDocument &document, qsizetype crlfOffset, OnLineFeed onLineFeed)
{
    // Binary search for the last block that starts at or before the offset.
    int low = 0;
    int high = document.blockCount() - 1;
    while (low < high) {
        // Rounding up ends the search: with low 0 and high 1, a middle of 0 could set low to 0
        // again forever.
        const int middle = (low + high + 1) / 2;
        if (crlfStart(document.findBlockByNumber(middle)) <= crlfOffset)
            low = middle;
        else
            high = middle - 1;
    }
    const QTextBlock block = document.findBlockByNumber(low);
    qsizetype inBlock = crlfOffset - crlfStart(block);
    // The block's length includes its separator. In "ab\r\ncd" offset 3 lies 3 into a block of
    // length 3: BreakStart steps back to position 2, while BreakEnd keeps 3, where the next block
    // begins.
    if (inBlock == block.length() && onLineFeed == OnLineFeed::BreakStart)
        --inBlock;
    return block.position() + int(inBlock);
}

void replaceDifference(QTextDocument &document, const QString &oldText, const QString &newText, Difference changed)
{
    QTextCursor cursor(&document);
    // Inside an edit block the cursor does not lay the text out to find its place on screen.
    cursor.beginEditBlock();
    cursor.setPosition(documentPosition(document, changed.prefix, OnLineFeed::BreakStart));
    cursor.setPosition(documentPosition(document, oldText.size() - changed.suffix, OnLineFeed::BreakEnd),
                       QTextCursor::KeepAnchor);
    cursor.insertText(newText.mid(changed.prefix, newText.size() - changed.prefix - changed.suffix));
    cursor.endEditBlock();
    // This drops the user's earlier edits from the undo history too, not just this replacement.
    document.clearUndoRedoStacks();
}

void setText(QPlainTextEdit &box, const QString &newText)
{
    const QString oldText = text(box);
    if (oldText != newText)
        replaceDifference(*box.document(), oldText, newText, difference(oldText, newText));
}

void append(QPlainTextEdit &box, const QString &added)
{
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    insertAsOneEdit(end, added);
}

QString documentText(QString text)
{
    text.replace(QChar::LineSeparator, QChar::ParagraphSeparator);
    text.replace(QChar(0xFDD0), QChar::ReplacementCharacter);
    return text.replace(QChar(0xFDD1), QChar::ReplacementCharacter);
}

bool leavesTextAsItIs(const QTextCursor &cursor, const QString &text)
{
    // A cursor's selection names every line break a paragraph separator, as an insertion makes
    // of CR LF, CR and LF alike.
    QString inserted = documentText(text);
    inserted.replace(kLineBreak, QString(QChar::ParagraphSeparator));
    inserted.replace(u'\r', QChar::ParagraphSeparator);
    inserted.replace(u'\n', QChar::ParagraphSeparator);
    return cursor.selectedText() == inserted;
}

void insertAtCaret(QPlainTextEdit &box, const QString &text)
{
    QTextCursor cursor = box.textCursor();
    if (leavesTextAsItIs(cursor, text))
        cursor.setPosition(cursor.selectionEnd());
    else
        cursor = insertAsOneEdit(cursor, documentText(text));
    box.setTextCursor(cursor);
    box.ensureCursorVisible();
}

void select(QPlainTextEdit &box, qsizetype start, qsizetype count)
{
    const QTextDocument &document = *box.document();
    const qsizetype total = length(box);
    // documentPosition needs offsets within the text, so both ends are clamped first; a start past
    // the end leaves an empty selection there.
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
    // QLineEdit::setText leaves the cursor at the end, which would scroll a long text's beginning
    // out of view.
    box.setCursorPosition(0);
}

}  // namespace textbox
