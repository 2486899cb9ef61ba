#include "CopyWarnings.h"

#include "CodePage.h"
#include "ConsoleCodes.h"
#include "HexText.h"
#include "SurrogatePairs.h"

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

// The code page's "?" stands for these: the character at `index`, a surrogate pair as one, shown
// as itself where it is visible, else by its Unicode code point, since its code says nothing.
QString shownOutsideCodePage(const QString &text, qsizetype index)
{
    const char32_t point = startsSurrogatePair(text, index)
                             ? QChar::surrogateToUcs4(text.at(index), text.at(index + 1))
                             : text.at(index).unicode();
    if (QChar::isPrint(point) && !QChar::isSpace(point))
        return QString::fromUcs4(&point, 1);
    return QStringLiteral("U+%1").arg(QString::number(point, 16).toUpper().rightJustified(4, u'0'));
}

}  // namespace

QStringList copyWarnings(const QString &text)
{
    QList<qsizetype> terminators;
    QList<qsizetype> replaced;
    QStringList replacedCharacters;
    QList<qsizetype> unshown;
    QStringList characters;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = ansiCode(text[i]);
        if (code == kTerminator) {
            terminators << i + 1;
        } else if (!isInCodePage(text[i])) {
            replaced << i + 1;
            // The low half of a pair is the character its high half named.
            if (!endsSurrogatePair(text, i) && !replacedCharacters.contains(shownOutsideCodePage(text, i)))
                replacedCharacters << shownOutsideCodePage(text, i);
        } else if (!hasGlyph(code)) {
            unshown << i + 1;
            if (!characters.contains(shown(text[i])))
                characters << shown(text[i]);
        }
    }
    QStringList sentences;
    if (!terminators.isEmpty())
        sentences << QStringLiteral("%1 at %2 ends the string early").arg(hexByte(kTerminator), positionList(terminators));
    if (!replaced.isEmpty())
        sentences << QStringLiteral("not in the code page, copied as ?: %1 at %2").arg(replacedCharacters.join(u' '), positionList(replaced));
    if (!unshown.isEmpty())
        sentences << QStringLiteral("no console glyph: %1 at %2").arg(characters.join(u' '), positionList(unshown));
    return sentences;
}
