#pragma once

#include <QString>
#include <QStringList>

// Where the console will not show a text as the preview does, one sentence per kind of problem,
// naming the characters and their positions (counted from 1, a line break counting two, as the
// length read-out counts, a surrogate pair two): a terminator inside the text, which ends the
// string there; characters outside the code page, which are copied as "?"; and codes without a
// console glyph. Both copies start with them as comment lines, so that a pasted copy
// says what it will do before anyone assembles it; the data after them is unchanged.
QStringList copyWarnings(const QString &text);
