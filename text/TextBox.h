#pragma once

#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// The text of a multi-line box as the program sees it: every line break is CR LF, and every
// offset counts in that text.
namespace textbox {

QString text(const QPlainTextEdit &box);

// The length of text(box), from the document's own counts, without building the string.
qsizetype length(const QPlainTextEdit &box);

// Replaces the whole text; the box's change signal fires only when the text differs.
void setText(QPlainTextEdit &box, const QString &text);

// Adds `text` at the end as one edit of its own, so the user's caret and selection stay
// with the characters they were on and a single undo takes it back.
void append(QPlainTextEdit &box, const QString &text);

// Puts `text` in place of the selection, or at the caret, as one edit of its own that a single
// undo takes back, and leaves the caret after it, in view. Text that is what it would replace
// changes nothing: the caret goes after it, and the box's change signal does not fire.
void insertAtCaret(QPlainTextEdit &box, const QString &text);

// `text` as the box's document is to hold it: a line separator, shown as a line break, is made a
// real one; the two noncharacters that the document takes for the edges of a frame, and would
// make line breaks of, are each the replacement character, a character like any other outside
// the code page.
QString documentText(QString text);

// Whether putting `text` where `cursor` selects would leave the document's text as it is.
bool leavesTextAsItIs(const QTextCursor &cursor, const QString &text);

// Selects `count` characters from `start`, both cut back to the end of the text. Either
// half of a CR LF pair stands for the whole line break, and either half of a surrogate pair for the
// whole character.
void select(QPlainTextEdit &box, qsizetype start, qsizetype count);

// Gives a single-line box a text shown from its first character, however long it is.
void setReadOutText(QLineEdit &box, const QString &text);

// Where two texts differ: all but their common start and end, counted in CR LF offsets; a CR LF
// pair is never split, as the document holds it as one character.
struct Difference {
    qsizetype prefix = 0;
    qsizetype suffix = 0;
};
Difference difference(const QString &oldText, const QString &newText);

// The CR LF offset at which a block starts: its document position plus one extra character for
// each line break before it.
qsizetype crlfStart(const QTextBlock &block);

// An offset on the LF of a break has no document position of its own: it goes to the break's
// start, or past the break when it ends a selection.
enum class OnLineFeed { BreakStart, BreakEnd };
int documentPosition(const QTextDocument &document, qsizetype crlfOffset, OnLineFeed onLineFeed);

// Replaces only the part of `document`'s text `oldText` that differs from `newText`, so that the
// box lays out and paints no more than what changed. Replacing by program is no edit to undo.
void replaceDifference(QTextDocument &document, const QString &oldText, const QString &newText, Difference changed);

}  // namespace textbox
