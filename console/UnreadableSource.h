#pragma once

#include <QString>

// What could not be read of a source, naming its line ("line 3: ..."); it ends the reading, and
// nothing of the source is taken.
struct UnreadableSource {
    QString message;
};

[[noreturn]] inline void failAtLine(int line, const QString &what)
{
    throw UnreadableSource{QStringLiteral("line %1: %2").arg(line).arg(what)};
}

// A piece of the source as a message names it: a plain word as it is, anything else in the one
// kind of quote it does not hold; cut to its first 40 characters and control characters named
// (<NUL>, <TAB>), so that a megabyte item or a NUL makes a short, printable message.
QString quoted(const QString &piece);
