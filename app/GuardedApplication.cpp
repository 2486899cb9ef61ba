#include "GuardedApplication.h"

#include "ErrorGuard.h"

#include <QMessageBox>

#include <utility>

namespace {

void showAndEnd(const QString &message)
{
    // While the box is up the failing paint may come round again: one box is enough.
    static bool reporting = false;
    if (std::exchange(reporting, true))
        return;
    QMessageBox::critical(nullptr, QStringLiteral("Quennix"), QStringLiteral("Run-time error: %1").arg(message));
    endAfterFatalError();
}

}  // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setFatalErrorReporter(showAndEnd);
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
