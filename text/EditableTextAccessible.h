#pragma once

#include "TextBoxAccessibility.h"

#include <QAccessibleWidget>

// What assistive technology reads of a text box, whichever kind of box it is: editable text,
// read-only where the box is, whose text can be selected and whose attributes are one run over
// the whole text. Each kind of box serves the rest of the text interfaces, and edits as one
// replacement of a range.
template <typename Box>
class EditableTextAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    explicit EditableTextAccessible(Box *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = box()->isReadOnly();
        state.editable = !box()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        return textboxaccessibility::wholeTextAttributes(box()->font(), offset, characterCount(), startOffset, endOffset);
    }

    void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }

protected:
    Box *box() const { return static_cast<Box *>(widget()); }
};
