#pragma once

#include <QString>

// A text as a program for the console stores it: the code of every character (in the code page of
// the listing) and then the terminator byte 0x80.
//
// Where the console will not show the text as the preview does, both forms start with one comment
// line per kind of problem, naming the characters and their positions (counted from 1, a line
// break counting two, as the length read-out counts): a code 0x80 inside the text, which ends the
// string there, and codes without a console glyph. The data after the comments is unchanged.

// 6809 assembler lines: runs of codes 0x20 to 0x6F, the double quote aside, as FCC "...", at most
// 40 characters to a line as in a row of the preview; consecutive other codes in one FCB line,
// at most 16 to a line (FCB $0D,$0A); last FCB $80.
QString assemblerData(const QString &text);

// One C string literal: the double quote and the backslash as \" and \\; every other code outside
// printable ASCII, and a question mark that would start a trigraph, as a three-digit octal escape,
// which cannot swallow the character after it: "HI\200".
QString cStringLiteral(const QString &text);
