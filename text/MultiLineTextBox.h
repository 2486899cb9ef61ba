#pragma once

#include <QPlainTextEdit>
#include <QString>

#include <optional>

// A multi-line text box as on the desktop: Tab moves the focus on, long lines wrap at word
// boundaries (inside a word only where it is longer than a line), and every line break that
// arrives, typed, composed, pasted or dropped, is a real one.
class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    enum class Wrap { AtWords, Anywhere };

    explicit MultiLineTextBox(QWidget *parent = nullptr, Wrap wrap = Wrap::AtWords);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void wrapForLineLengths(int position, int added);

    // The text of the drag over the box, read as it entered; none while no drag is.
    std::optional<QString> dragged_;
};
