#pragma once

#include <QString>

// The text that a piece of program source describes as a string for the console: 6809 assembler
// data (FCC strings with any delimiter; FCB, DB and .byte lists of $hex, 0x hex, decimal, %binary
// and 'c' items; labels, comments and several lines) or C string literals (standard escapes,
// adjacent literals joined). The codes end at the first 0x80, the console's terminator, and are
// read back through the code page of the listing, 0x0D 0x0A as one line break.
struct SourceData {
    QString text;   // with CR LF line breaks
    QString error;  // what could not be read, naming its line ("line 3: ..."); empty when all was read
};

SourceData readSourceData(const QString &source);
