#pragma once

#include <QString>

class SourceCodes;

// The first string literal of C code, wherever it stands (an argument, an initialiser, an array's
// first item, #pragma vx_title), with the literals adjacent to it that C joins to it; the code,
// comments and character constants before it are skipped, and nothing after it is read, nor
// anything after the terminator. Throws UnreadableSource when there is no literal or it cannot be
// read.
void readCSource(const QString &source, SourceCodes &codes);
