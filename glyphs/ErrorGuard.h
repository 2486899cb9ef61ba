#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Receives the message of an error that ends the program. Until the program's application object
// puts in its message box, the message goes to standard error and the process ends with a
// non-zero status; tests put their own in.
using FatalErrorReporter = std::function<void(const QString &message)>;

// Returns the reporter it replaces.
FatalErrorReporter setFatalErrorReporter(FatalErrorReporter reporter);
void reportFatalError(const QString &message);

// Ends the process at once with a failing status: nothing of the program may run after a fatal
// error, not even the toolkit's shutdown.
[[noreturn]] void endAfterFatalError();

// Every event handler is bound through this: an error stops the handler where it happened
// (nothing done before is undone) and goes to the reporter instead of into the event loop.
// Args are the handler's own arguments, so that a signal may carry more than it takes.
template <typename... Args, typename Handler>
auto guarded(Handler handler)
{
    return [handler = std::move(handler)](Args... args) {
        try {
            handler(args...);
        } catch (const std::exception &error) {
            reportFatalError(QString::fromStdString(error.what()));
        }
    };
}
