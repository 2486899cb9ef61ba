#pragma once

#include <QString>

// The text that a piece of program source describes as a string for the console: 6809 assembler
// data or C string literals, told apart by how the source starts. The codes end at the first
// terminator, as on the console, and are read back through the code page of the listing.
struct SourceReading {
    QString text;   // with CR LF line breaks
    QString error;  // what could not be read, naming its line ("line 3: ..."); empty when all was read
};

SourceReading readSource(const QString &source);
