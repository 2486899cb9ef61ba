#pragma once

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <utility>

// Receives the message of an error that ends the program. The default one shows a modal
// message box and ends the process with a non-zero status; tests put their own in.
using FatalErrorReporter = std::function<void(const QString &message)>;

// Returns the reporter it replaces.
FatalErrorReporter setFatalErrorReporter(FatalErrorReporter reporter);
void reportFatalError(const QString &message);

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

// The program's application object. An error that escapes the handling of any event, such as the
// painting of a cell whose picture does not decode, goes to the reporter like any run-time error.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override;
};
