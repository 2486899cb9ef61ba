#pragma once

#include "Announcement.h"

#include <QString>

class QWidget;

// What the preview cannot show, said to a listener when it changes: once as the first character
// without a glyph appears and once as the last goes, once as the text grows past the limit and
// once as it comes back; not on every key.
class WarningNotice {
public:
    enum class Warning { None, RedDot, OverLimit };

    WarningNotice(QWidget &box, QObject *parent);

    // `sentence` is what the input box's description now says; it is said when `warning`
    // differs from the last one given. The first only sets where a listener starts.
    void heard(Warning warning, const QString &sentence);

private:
    Announcement &announcement_;
    Warning last_ = Warning::None;
};
