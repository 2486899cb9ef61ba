#pragma once

#include <QString>

class SourceCodes;

// C string literals with the standard escapes, adjacent literals joined, with comments and white
// space between them and one ";" or "," after them, as a declaration or a list item ends; throws
// UnreadableSource for anything else.
void readCSource(const QString &source, SourceCodes &codes);
