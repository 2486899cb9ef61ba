#pragma once

#include <QApplication>

// The program's application object. It reports a fatal error in a modal message box and then ends
// the process with a non-zero status. An error that escapes the handling of any event, such as the
// painting of a cell whose picture does not decode, goes to the reporter like any run-time error.
class GuardedApplication : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
