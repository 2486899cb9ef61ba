#pragma once

class QWidget;

// The help window and the About box, modal on `parent`'s window until closed. Each is Qt's
// message box, so Return, Escape and Tab reach its buttons and a screen reader reads its text.
namespace helpdialogs {

// The box named "help": what the window shows, its rules and its keys.
void showHelp(QWidget *parent);

// The box named "about": the version, the licence, and a button that shows Qt's own About.
void showAbout(QWidget *parent);

}  // namespace helpdialogs
