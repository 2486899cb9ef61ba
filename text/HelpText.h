#pragma once

#include <QString>

// What the program says of itself: its version, its help in the window and on the command line,
// and its About text. The keys are listed once here for both helps.
namespace helptext {

// "Quennix 1.00": the name and the version of this build.
QString versionLine();

// The help window's text, rich text: what each part of the window shows, the rules a user meets
// first, the context menus and the keys.
QString windowHelp();

// What `quennix --help` prints: the usage, the options and the keys, plain text ending in a line break.
QString commandLineHelp();

// The About box's text under the version line, rich text: what the program is, its licence, and
// the project's address where it has one.
QString aboutText();

}  // namespace helptext
