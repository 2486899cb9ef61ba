#include "FatalError.h"

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

namespace {

void showAndEnd(const QString &message)
{
    // While the box is up the failing paint may come round again: one box is enough.
    static bool reporting = false;
    if (std::exchange(reporting, true))
        return;
    QMessageBox::critical(nullptr, QStringLiteral("Quennix"), QStringLiteral("Run-time error: %1").arg(message));
    std::fflush(nullptr);
    // At once: nothing of the program may run after the error, not even the toolkit's shutdown.
    std::_Exit(EXIT_FAILURE);
}

FatalErrorReporter &currentReporter()
{
    static FatalErrorReporter reporter = showAndEnd;
    return reporter;
}

}  // namespace

FatalErrorReporter setFatalErrorReporter(FatalErrorReporter reporter)
{
    return std::exchange(currentReporter(), std::move(reporter));
}

void reportFatalError(const QString &message)
{
    currentReporter()(message);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        reportFatalError(QString::fromStdString(error.what()));
        return false;
    }
}
