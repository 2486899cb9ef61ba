/*
 * Takes whole characters and digit values out of source text.
 */
#include "SourceCharacters.h"

#include "SurrogatePairs.h"

QString characterAt(const QString &text, qsizetype at)
{
    return text.mid(at, startsSurrogatePair(text, at) ? 2 : 1);
}

int digitValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - '0';
    if (c.toLower() >= u'a' && c.toLower() <= u'f')
        return c.toLower().unicode() - 'a' + 10;
    // Too large for base 16 or less, so one `value < base` test rejects non-digits too.
    return 16;
}
