#include "HeldDescriptions.h"

#include <QWidget>

HeldDescriptions::HeldDescriptions(const QList<QWidget *> &controls)
{
    for (QWidget *widget : controls)
        controls_.append({widget, widget->accessibleDescription()});
}

void HeldDescriptions::setHeld(bool held, int limit)
{
    // Each change of a description is announced: set only as the text crosses the limit.
    if (held == held_)
        return;
    held_ = held;
    for (const Control &control : controls_)
        control.widget->setAccessibleDescription(
            held ? control.description
                       + QStringLiteral("; the text is now over %1 characters, and this shows it as it last was at %1 or fewer").arg(limit)
                 : control.description);
}
