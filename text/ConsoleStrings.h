#pragma once

#include <QString>

// A text as a program for the console stores it: the code of every character (in the code page of
// the listing) and then the terminator byte 0x80.

// 6809 assembler lines: runs of codes 0x20 to 0x6F, the double quote aside, as FCC "...", at most
// 40 characters to a line as in a row of the preview; every other code as FCB $XX; last FCB $80.
QString assemblerData(const QString &text);

// One C string literal; every code outside printable ASCII, the double quote, the backslash and a
// question mark that would start a trigraph written as a three-digit octal escape, which cannot
// swallow the character after it: "HI\200".
QString cStringLiteral(const QString &text);
