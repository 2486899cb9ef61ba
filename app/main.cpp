/*
 * Settles a command line that has a ready answer by printing it; otherwise builds the application,
 * names it and hands it to runQuennix, whose result is the exit status.
 */
#include "CommandLine.h"
#include "GuardedApplication.h"
#include "PlatformFailureReport.h"
#include "QuennixRelease.h"
#include "StartUp.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char **argv)
{
    // Answered before the platform starts, which needs a display.
    if (const auto answer = commandline::answer(commandline::arguments(argc, argv))) {
        std::fputs(answer->toLocal8Bit().constData(), stdout);
        // Output is buffered, so a failed write may show only at the flush.
        return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    std::unique_ptr<GuardedApplication> application;
    {
        // Lives only while the constructor runs; the pointer is declared outside the block so the
        // application outlasts it.
        const PlatformFailureReport report;
        application = std::make_unique<GuardedApplication>(argc, argv);
    }
    QApplication::setApplicationName(QStringLiteral("Quennix"));
    QApplication::setApplicationVersion(QString::fromLatin1(quennixrelease::kVersion));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quennix.Quennix"));
    return runQuennix(*application);
}
