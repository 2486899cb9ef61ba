#pragma once

#include <QCursor>
#include <QGuiApplication>

// The busy cursor over the program's windows for as long as it lives, for work that holds up the
// event loop: a long paste or drop would otherwise leave the pointer looking ready to click.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
