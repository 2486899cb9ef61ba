#pragma once

#include <QPlainTextEdit>
#include <QString>

class QLineEdit;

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
// half of a CR LF pair stands for the whole line break, and either half of a surrogate pair for the
// whole character.
void select(QPlainTextEdit &box, qsizetype start, qsizetype count);

// Gives a single-line box a text shown from its first character, however long it is.
void setReadOutText(QLineEdit &box, const QString &text);

}  // namespace textbox

// A multi-line text box as on the desktop: Tab moves the focus on, long lines wrap at the box's
// edge, and every line break that arrives, typed, pasted or dropped, is a real one.
class MultiLineTextBox : public QPlainTextEdit {
public:
    explicit MultiLineTextBox(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
};
