#include "SourceReader.h"

#include "AssemblerSourceReader.h"
#include "CSourceReader.h"
#include "SourceCodes.h"
#include "UnreadableSource.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Told from the first line that holds anything. C starts with a literal, a comment, a directive
// of the preprocessor, a brace or a parenthesis, a keyword that begins a declaration, or names
// followed by what only C puts after a name: a call's "(", an "=", an array's "[" ("title[]",
// ".title =", "static const char *t ="). An assembler line starts with a comment, a label or a
// directive, and its operand follows a blank, never an "(" or "=" ("LDA [,X]" has a blank
// before its bracket).
bool isCSource(const QString &source)
{
    static const QRegularExpression cStart(QStringLiteral(R"(^\s*(["{(#]|/[*/]))"));
    static const QRegularExpression cNames(QStringLiteral(R"(^\s*\.?[A-Za-z_]\w*(\s*\**\s*[A-Za-z_]\w*)*\s*\**\s*(\(|=(?!=)|(?<=\w)\[))"));
    static const QRegularExpression cKeyword(QStringLiteral(
        R"(^\s*(static|const|char|unsigned|signed|extern|volatile|void|int|struct|typedef|return)\b)"));
    for (const QString &line : source.split(u'\n')) {
        if (line.trimmed().isEmpty())
            continue;
        return cStart.match(line).hasMatch() || cNames.match(line).hasMatch() || cKeyword.match(line).hasMatch();
    }
    return false;
}

}  // namespace

SourceReading readSource(const QString &source)
{
    try {
        QString lines = source;
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        if (lines.trimmed().isEmpty())
            return {QString(), QStringLiteral("the clipboard holds no text")};
        SourceCodes codes;
        if (isCSource(lines)) {
            readCSource(lines, codes);
        } else {
            readAssemblerSource(lines, codes);
            if (!codes.sawData())
                return {QString(), QStringLiteral("no data in this assembler source: no FCC, FCB, DB, .byte or FDB line")};
        }
        return {codes.text(), QString()};
    } catch (const UnreadableSource &unreadable) {
        return {QString(), unreadable.message};
    }
}
