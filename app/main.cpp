#include "GuardedApplication.h"
#include "PlatformFailureReport.h"
#include "StartUp.h"

#include <memory>

int main(int argc, char **argv)
{
    std::unique_ptr<GuardedApplication> application;
    {
        const PlatformFailureReport report;
        application = std::make_unique<GuardedApplication>(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("Quennix"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quennix.Quennix"));
    return runQuennix(*application);
}
