#pragma once

#include <QString>

// Whether the units at `index` and after it are one character, a surrogate pair, which the text's
// length counts as two.
inline bool startsSurrogatePair(const QString &text, qsizetype index)
{
    return text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate();
}

// Whether the unit at `index` is the second half of a surrogate pair.
inline bool endsSurrogatePair(const QString &text, qsizetype index)
{
    return index > 0 && startsSurrogatePair(text, index - 1);
}
