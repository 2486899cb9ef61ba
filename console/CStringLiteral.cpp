/*
 * Builds the literal in one pass over the text, behind the lines from copyWarnings and ahead of
 * the escaped terminator, so the text's own codes never change.
 */
#include "CStringLiteral.h"

#include "CodePage.h"
#include "ConsoleCodes.h"
#include "CopyWarnings.h"

namespace {

QString octal(int code)
{
    return QStringLiteral("\\%1").arg(code, 3, 8, QLatin1Char('0'));
}

}  // namespace

QString cStringLiteral(const QString &text)
{
    QString comments;
    for (const QString &warning : copyWarnings(text))
        comments += QStringLiteral("/* %1 */\n").arg(warning);
    QString literal = QStringLiteral("\"");
    for (QChar character : text) {
        const int code = ansiCode(character);
        const bool startsTrigraph = code == '?' && literal.endsWith(u'?');
        if (code == '"' || code == '\\')
            literal += QStringLiteral("\\") + QChar(code);
        else if (code < 0x20 || code > 0x7E || startsTrigraph)
            literal += octal(code);
        else
            literal += QChar(code);
    }
    return comments + literal + octal(kTerminator) + u'"';
}
