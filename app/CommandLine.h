#pragma once

#include <QStringList>

#include <optional>

// The two arguments that the program answers without a window: `--help` and `--version`, found
// among the arguments before the application object exists, so that they work with no display.
// Every other argument is left to Qt (`-platform`, `-style`, ...) or ignored.
namespace commandline {

// What to print to standard output before ending with status 0, for the first of the two among
// `arguments` (the program's name left out); nothing when neither is there.
std::optional<QString> answer(const QStringList &arguments);

// The arguments of main(), the program's name left out.
QStringList arguments(int argc, char **argv);

}  // namespace commandline
