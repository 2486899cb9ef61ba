#pragma once

#include "EditableTextAccessible.h"

class QPlainTextEdit;
class QTextCursor;

// The input box and the listing as assistive technology reads them: an editable multi-line text,
// as the standard plain text edit reports it, with lines as the box wraps them, whose attributes
// are one run over the whole text. Offsets count the document's characters, a line break one.
class MultiLineTextBoxAccessible : public EditableTextAccessible<QPlainTextEdit> {
public:
    explicit MultiLineTextBoxAccessible(QPlainTextEdit *box);

    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                             int *endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                            int *endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int *startOffset,
                         int *endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    void replaceText(int startOffset, int endOffset, const QString &text) override;

private:
    QTextCursor cursorAt(int offset) const;
    // The line as the box shows it that holds `offset`, without the line break that ends it.
    QString lineAt(int offset, int *startOffset, int *endOffset) const;
};
