#pragma once

#include <memory>

class QApplication;
class Quennix;

// The window as the user first sees it, not yet shown: created, then loaded. Start-up, the tests
// and the benchmarks all begin here. Throws what creating or loading throws.
std::unique_ptr<Quennix> createLoadedWindow();

// Creates the loaded window, shows it and handles events until it is closed. Returns the
// process's exit status.
int runQuennix(QApplication &application);
