#include "WarningNotice.h"

WarningNotice::WarningNotice(QWidget &box, QObject *parent) : announcement_(*new Announcement(box, parent)) {}

void WarningNotice::heard(Warning warning, const QString &sentence)
{
    if (warning == last_)
        return;
    const bool drawnAgain = last_ == Warning::OverLimit;
    last_ = warning;
    if (!drawnAgain)
        return announcement_.say(sentence);
    // Back under the limit the preview shows the text as it is: said so before what it lacks.
    announcement_.say(warning == Warning::RedDot ? QStringLiteral("The preview draws the text again. ") + sentence
                                                 : QStringLiteral("The preview draws the text again"));
}
