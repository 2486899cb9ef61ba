/*
 * Holds the one reporter that fatal errors go to, which writes to standard error and ends the
 * process until setFatalErrorReporter swaps it.
 */
#include "ErrorGuard.h"

#include <cstdio>
#include <cstdlib>

namespace {

void writeAndEnd(const QString &message)
{
    std::fprintf(stderr, "Run-time error: %s\n", qPrintable(message));
    endAfterFatalError();
}

FatalErrorReporter &currentReporter()
{
    static FatalErrorReporter reporter = writeAndEnd;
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

void endAfterFatalError()
{
    // _Exit runs no destructors or atexit handlers and may leave buffers unwritten, so every
    // output stream is flushed first.
    std::fflush(nullptr);
    std::_Exit(EXIT_FAILURE);
}
