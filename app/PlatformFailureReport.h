#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Watches what Qt says while the application object connects to the windowing system. Should no
// platform start (no display to connect to, or a missing or broken platform plugin), Qt would abort
// with advice to reinstall; instead one line on standard error says what is wrong and how to mend
// it, and the process ends with status 1. What Qt said on a start that works is passed on as it
// would have been.
class PlatformFailureReport {
public:
    PlatformFailureReport();
    ~PlatformFailureReport();
    PlatformFailureReport(const PlatformFailureReport &) = delete;
    PlatformFailureReport &operator=(const PlatformFailureReport &) = delete;

    // The line for a start that failed, from what Qt said before it gave up and its last word.
    static QString explanation(const QStringList &said, const QString &fatal);

private:
    static void hold(QtMsgType type, const QMessageLogContext &context, const QString &message);
};
