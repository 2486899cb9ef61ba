#pragma once

#include <QString>

// A text as a 6809 program for the console stores it: the code of every character (in the code
// page of the listing), then the terminator, after the copy's warnings as "; " comment lines.
// Runs of codes 0x20 to 0x6F, the double quote aside, as FCC "...", at most 40 characters to a
// line as in a row of the preview; consecutive other codes in one FCB line, at most 16 to a line
// (FCB $0D,$0A); last FCB $80.
QString assemblerData(const QString &text);
