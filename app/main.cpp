#include "app/FatalError.h"
#include "app/StartUp.h"

int main(int argc, char **argv)
{
    GuardedApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quennix"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quennix.Quennix"));
    return runQuennix(application);
}
