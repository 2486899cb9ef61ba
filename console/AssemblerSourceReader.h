#pragma once

#include <QString>

class SourceCodes;

// 6809 assembler data, lines split at "\n": FCC strings with any delimiter; FCB, DB, .db and
// .byte lists of $hex, 0x hex, decimal, %binary and 'c' items; .ascii; labels, ";" comments and
// "*" comment lines, in any case. It reads nothing after the terminator, so that what follows the
// string in a file need not be data; throws UnreadableSource for anything else before it.
void readAssemblerSource(const QString &source, SourceCodes &codes);
