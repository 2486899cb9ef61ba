/*
 * Turns Return and Enter into one click per key press, swallowing the repeats of a held key.
 */
#include "GridButton.h"

#include <QKeyEvent>

void GridButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return QPushButton::keyPressEvent(event);
    if (!event->isAutoRepeat())
        click();
}
