/*
 * Turns text into FCC and FCB lines by gathering codes in two buffers, one for a string and one
 * for bytes, and writing a line when its kind ends or its limit is reached.
 */
#include "AssemblerData.h"

#include "CodePage.h"
#include "ConsoleCodes.h"
#include "CopyWarnings.h"
#include "HexText.h"

#include <QStringList>

namespace {

constexpr qsizetype kCharactersPerLine = 40;
constexpr qsizetype kBytesPerLine = 16;

bool fitsInFcc(int code)
{
    return hasGlyph(code) && code != '"';
}

}  // namespace

QString assemblerData(const QString &text)
{
    QString lines;
    for (const QString &warning : copyWarnings(text))
        lines += QStringLiteral("; %1\n").arg(warning);
    QString run;
    QStringList bytes;
    auto endRun = [&lines, &run] {
        if (!run.isEmpty())
            lines += QStringLiteral("\tFCC \"%1\"\n").arg(run);
        run.clear();
    };
    auto endBytes = [&lines, &bytes] {
        if (!bytes.isEmpty())
            lines += QStringLiteral("\tFCB %1\n").arg(bytes.join(u','));
        bytes.clear();
    };
    for (QChar character : text) {
        const int code = ansiCode(character);
        if (!fitsInFcc(code)) {
            // Each kind closes the other before it adds, so at most one buffer holds anything and
            // the lines keep the text's order: A"B gives FCC "A", FCB $22, FCC "B".
            endRun();
            bytes << hexByte(code);
            if (bytes.size() == kBytesPerLine)
                endBytes();
            continue;
        }
        endBytes();
        run += QChar(code);
        if (run.size() == kCharactersPerLine)
            endRun();
    }
    endRun();
    endBytes();
    return lines + QStringLiteral("\tFCB %1\n").arg(hexByte(kTerminator));
}
