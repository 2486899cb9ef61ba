#include "CopyWarnings.h"

#include "CodePage.h"
#include "ConsoleCodes.h"
#include "HexText.h"

#include <QList>

namespace {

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
    return hexByte(ansiCode(character));
}

}  // namespace

QStringList copyWarnings(const QString &text)
{
    QList<qsizetype> terminators;
    QList<qsizetype> unshown;
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = ansiCode(text[i]);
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
        sentences << QStringLiteral("%1 at %2 ends the string early").arg(hexByte(kTerminator), positionList(terminators));
    if (!unshown.isEmpty())
        sentences << QStringLiteral("no console glyph: %1 at %2").arg(characters.join(u' '), positionList(unshown));
    return sentences;
}
