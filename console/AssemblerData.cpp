#include "AssemblerData.h"

#include "CodePage.h"
#include "GlyphTable.h"

#include <QList>
#include <QStringList>

namespace {

constexpr int kTerminator = 0x80;
constexpr qsizetype kCharactersPerLine = 40;
constexpr qsizetype kBytesPerLine = 16;

bool hasGlyph(int code)
{
    return code >= glyphs::kFirstCode && code < glyphs::kFirstCode + glyphs::kCharacterGlyphCount;
}

bool fitsInFcc(int code)
{
    return hasGlyph(code) && code != '"';
}

int codeOf(QChar character)
{
    return quint8(ansiCode(character));
}

QString hexByte(int code)
{
    return QStringLiteral("$%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

QString octal(int code)
{
    return QStringLiteral("\\%1").arg(code, 3, 8, QLatin1Char('0'));
}

// "2", "4-6", "2, 4-6, 9": consecutive positions as one range.
QString positionList(const QList<qsizetype> &positions)
{
    QStringList parts;
    for (qsizetype i = 0; i < positions.size();) {
        qsizetype last = i;
        while (last + 1 < positions.size() && positions[last + 1] == positions[last] + 1)
            ++last;
        parts << (last == i ? QString::number(positions[i])
                            : QStringLiteral("%1-%2").arg(positions[i]).arg(positions[last]));
        i = last + 1;
    }
    return (positions.size() == 1 ? QStringLiteral("position ") : QStringLiteral("positions ")) + parts.join(u", ");
}

// A character as a comment can show it: itself where it is visible, else its code.
QString shown(QChar character)
{
    if (character.isPrint() && !character.isSpace() && !character.isSurrogate())
        return QString(character);
    return hexByte(codeOf(character));
}

// What the console will do differently from the preview, one sentence per kind of problem.
QStringList problems(const QString &text)
{
    QList<qsizetype> terminators;
    QList<qsizetype> unshown;
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = codeOf(text[i]);
        if (code == kTerminator) {
            terminators << i + 1;
        } else if (!hasGlyph(code)) {
            unshown << i + 1;
            if (!characters.contains(shown(text[i])))
                characters << shown(text[i]);
        }
    }
    QStringList sentences;
    if (!terminators.isEmpty())
        sentences << QStringLiteral("$80 at %1 ends the string early").arg(positionList(terminators));
    if (!unshown.isEmpty())
        sentences << QStringLiteral("no console glyph: %1 at %2").arg(characters.join(u' '), positionList(unshown));
    return sentences;
}

}  // namespace

QString assemblerData(const QString &text)
{
    QString lines;
    for (const QString &problem : problems(text))
        lines += QStringLiteral("; %1\n").arg(problem);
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
        const int code = codeOf(character);
        if (!fitsInFcc(code)) {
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

QString cStringLiteral(const QString &text)
{
    QString comments;
    for (const QString &problem : problems(text))
        comments += QStringLiteral("/* %1 */\n").arg(problem);
    QString literal = QStringLiteral("\"");
    for (QChar character : text) {
        const int code = codeOf(character);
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
