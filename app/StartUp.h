#pragma once

#include <QSize>

#include <memory>

class QApplication;
class Quennix;

// The window as the user first sees it, not yet shown: created, then loaded. Start-up, the tests
// and the benchmarks all begin here. Throws what creating or loading throws.
std::unique_ptr<Quennix> createLoadedWindow();

// Creates the loaded window, shows it and handles events until it is closed. Returns the
// process's exit status.
int runQuennix(QApplication &application);

// The window's size for a layout of `layout` where the screen leaves `room` for it: the layout's
// where it fits. Where only one direction does not fit, the window grows in the other by the
// scroll bar that then takes room from it, as far as the room allows, so that only the first
// direction scrolls. `scrollBars` holds the vertical bar's width and the horizontal one's height.
QSize windowSizeFor(QSize layout, QSize room, QSize scrollBars);
