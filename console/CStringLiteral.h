#pragma once

#include <QString>

// A text as one C string literal for the console: the code of every character (in the code page
// of the listing), then the terminator, after the copy's warnings as /* */ comment lines. The
// double quote and the backslash as \" and \\; every other code outside printable ASCII, and a
// question mark that would start a trigraph, as a three-digit octal escape, which cannot swallow
// the character after it: "HI\200".
QString cStringLiteral(const QString &text);
