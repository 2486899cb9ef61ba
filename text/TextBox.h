#pragma once

#include <QPlainTextEdit>
#include <QString>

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

// Selects `count` characters from `start`, both cut back to the end of the text. Either
// half of a CR LF pair stands for the whole line break.
void select(QPlainTextEdit &box, qsizetype start, qsizetype count);

// Makes the box behave as a multi-line text box of the desktop: Tab moves the focus on, long
// lines wrap at the box's edge, and every line break the keyboard types is a real one.
void configureMultiLine(QPlainTextEdit &box);

}  // namespace textbox
