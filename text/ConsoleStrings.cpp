/*
 * Both functions turn each character into a one-byte code through ansiCode, write it plainly where
 * the target syntax allows and as a number elsewhere, and close with the terminator, so an empty
 * text still yields that byte.
 */
#include "text/ConsoleStrings.h"

#include "glyphs/GlyphTable.h"
#include "text/CodePage.h"

namespace {

constexpr int kTerminator = 0x80;
constexpr qsizetype kCharactersPerLine = 40;

bool fitsInFcc(int code)
{
    return code >= glyphs::kFirstCode && code < glyphs::kFirstCode + glyphs::kCharacterGlyphCount && code != '"';
}

QString fcb(int code)
{
    return QStringLiteral("\tFCB $%1\n").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

QString octal(int code)
{
    return QStringLiteral("\\%1").arg(code, 3, 8, QLatin1Char('0'));
}

}  // namespace

QString assemblerData(const QString &text)
{
    QString lines;
    QString run;
    auto endRun = [&lines, &run] {
        if (!run.isEmpty())
            lines += QStringLiteral("\tFCC \"%1\"\n").arg(run);
        run.clear();
    };
    for (QChar character : text) {
        const int code = quint8(ansiCode(character));
        if (!fitsInFcc(code)) {
            // The pending run goes out first to keep the bytes in text order: A"B gives FCC "A",
            // FCB $22, FCC "B".
            endRun();
            lines += fcb(code);
            continue;
        }
        run += QChar(code);
        if (run.size() == kCharactersPerLine)
            endRun();
    }
    endRun();
    return lines + fcb(kTerminator);
}

QString cStringLiteral(const QString &text)
{
    QString literal = QStringLiteral("\"");
    for (QChar character : text) {
        const int code = quint8(ansiCode(character));
        const bool startsTrigraph = code == '?' && literal.endsWith(u'?');
        if (code < 0x20 || code > 0x7E || code == '"' || code == '\\' || startsTrigraph)
            literal += octal(code);
        else
            literal += QChar(code);
    }
    return literal + octal(kTerminator) + u'"';
}
