#pragma once

#include <QString>

class SourceCodes;

// 6809 assembler data, lines split at "\n", read as an assembler lays it out: FCC and .ascii
// strings with any delimiter; FCB, DB, .db and .byte lists of $hex, 0x hex, decimal, %binary and
// negative numbers, 'c' and Motorola 'c items and strings in either quote; FDB and DW words, high
// byte first; ORG and EQU, which lay out nothing; labels, ";" comments and "*" comment lines, in
// any case. It reads nothing after the terminator, so that what follows the string in a file need
// not be data; throws UnreadableSource for anything else before it.
void readAssemblerSource(const QString &source, SourceCodes &codes);
