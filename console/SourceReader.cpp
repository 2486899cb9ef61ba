#include "SourceReader.h"

#include "AssemblerSourceReader.h"
#include "CSourceReader.h"
#include "SourceCodes.h"
#include "UnreadableSource.h"

namespace {

// C source starts with a literal or a C comment; assembler never does.
bool isCSource(const QString &source)
{
    const QString start = source.trimmed();
    return start.startsWith(u'"') || start.startsWith(u"/*") || start.startsWith(u"//");
}

}  // namespace

SourceReading readSource(const QString &source)
{
    try {
        QString lines = source;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        SourceCodes codes;
        if (isCSource(lines))
            readCSource(lines, codes);
        else
            readAssemblerSource(lines, codes);
        if (!codes.sawData())
            return {QString(), QStringLiteral("no assembler data (FCC, FCB, DB, .byte) and no C string literal")};
        return {codes.text(), QString()};
    } catch (const UnreadableSource &unreadable) {
        return {QString(), unreadable.message};
    }
}
