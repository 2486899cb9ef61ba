#pragma once

class QPlainTextEdit;

// The context menu of a text box: the box's own entries, then what serves a programmer of the
// console, all acting on the input box `vText`: its text copied as assembler data or as a C
// string, a string from assembler or C source pasted into it, and, in the input box's own menu,
// every console symbol to insert; last, the help and the About box.
namespace consolemenu {

// Gives the input box `vText` and the listing box `db` their menus, shown where they are asked for
// (right-click, menu key), with every entry bound through the error guard.
void attach(QPlainTextEdit &vText, QPlainTextEdit &db);

}  // namespace consolemenu
