#pragma once

class QApplication;

// Creates the window hidden, loads it, shows it and handles events until it is closed.
// Returns the process's exit status.
int runQuennix(QApplication &application);
