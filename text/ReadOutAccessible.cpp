#include "ReadOutAccessible.h"

#include <QLineEdit>

ReadOutAccessible::ReadOutAccessible(QLineEdit *box) : EditableTextAccessible(box)
{
    // An object connected to one of these signals is reported as controlled by this box.
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QString ReadOutAccessible::text(QAccessible::Text t) const
{
    // An empty box gets the widget's general answer instead of an empty value.
    if (t == QAccessible::Value && !box()->text().isEmpty())
        return box()->text();
    return QAccessibleWidget::text(t);
}

void ReadOutAccessible::setText(QAccessible::Text t, const QString &text)
{
    if (t != QAccessible::Value)
        return QAccessibleWidget::setText(t, text);
    box()->setText(text);
}

void ReadOutAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // Without a selection the edit reports a start of -1, so the zeros set above are returned.
    if (selectionIndex != 0 || !box()->hasSelectedText())
        return;
    *startOffset = box()->selectionStart();
    *endOffset = *startOffset + box()->selectionLength();
}

int ReadOutAccessible::selectionCount() const
{
    return box()->hasSelectedText() ? 1 : 0;
}

void ReadOutAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void ReadOutAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->deselect();
}

void ReadOutAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Offsets 2 and 5 become start 2 and length 3.
    if (selectionIndex == 0)
        box()->setSelection(startOffset, endOffset - startOffset);
}

int ReadOutAccessible::cursorPosition() const
{
    return box()->cursorPosition();
}

void ReadOutAccessible::setCursorPosition(int position)
{
    box()->setCursorPosition(position);
}

QString ReadOutAccessible::text(int startOffset, int endOffset) const
{
    // Offsets 3 and 2 would give a length of -1, which mid() takes as all the rest of the text.
    if (startOffset > endOffset)
        return {};
    return box()->text().mid(startOffset, endOffset - startOffset);
}

int ReadOutAccessible::characterCount() const
{
    return int(box()->text().size());
}

QRect ReadOutAccessible::characterRect(int offset) const
{
    const QString text = box()->text();
    if (offset < 0 || offset > text.size())
        return {};
    // Measured from the caret, which the line edit places itself, however it lays out and
    // scrolls its text: the caret stands in the middle of the rectangle it gives for it.
    const QRectF caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QFontMetrics metrics = box()->fontMetrics();
    // The distance from the caret is the difference of two text widths. With digits 8 wide, the
    // caret at position 3 and x 40, offset 1 lies at 40 + 8 - 24 = 24.
    const int x = qRound(caret.center().x()) + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(box()->cursorPosition()));
    const int width = offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
    return {box()->mapToGlobal(QPoint(x, qRound(caret.top()))), QSize(width, metrics.height())};
}

int ReadOutAccessible::offsetAtPoint(const QPoint &point) const
{
    // The edit gives the nearest position for a point outside it as well, so its rectangle is
    // tested first.
    const QPoint local = box()->mapFromGlobal(point);
    return box()->rect().contains(local) ? box()->cursorPositionAt(local) : -1;
}

void ReadOutAccessible::scrollToSubstring(int startIndex, int)
{
    // The edit scrolls to keep its caret visible, so moving the caret brings the text into view.
    // It also drops the selection.
    box()->setCursorPosition(startIndex);
}

void ReadOutAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    // The whole text is set anew, which moves the caret to the end and clears the undo history.
    box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
}
