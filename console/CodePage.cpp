/*
 * Converts between UTF-16 units and Windows-1252 codes, using one table for 0x80..0x9F and equal
 * numbers everywhere else. ansiCode searches the table by character and characterForAnsiCode
 * indexes it by code, so both directions agree. The other two functions rest on ansiCode, and the
 * replacement code stands for whatever has no counterpart.
 */
#include "CodePage.h"

#include <algorithm>
#include <array>

namespace {

constexpr char16_t kUnassigned = 0;
constexpr qint16 kReplacement = 0x3F;

// Where Latin-1 has its C1 controls, Windows-1252 places these characters.
constexpr int kHighRangeFirst = 0x80;
constexpr std::array<char16_t, 32> kHighRange{
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,
    kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,
};
constexpr int kHighRangeEnd = kHighRangeFirst + int(kHighRange.size());
constexpr int kLastCode = 0xFF;

// Every other code is the Latin-1 character of the same number.
bool isLatin1Code(int code)
{
    return (code >= 0 && code < kHighRangeFirst) || (code >= kHighRangeEnd && code <= kLastCode);
}

}  // namespace

qint16 ansiCode(QChar character)
{
    const char16_t unit = character.unicode();
    if (isLatin1Code(unit))
        return qint16(unit);
    // The place in the table is the distance from 0x80: U+2026 is found at index 5 and gets 0x85.
    const auto found = std::find(kHighRange.begin(), kHighRange.end(), unit);
    if (unit != kUnassigned && found != kHighRange.end())
        return qint16(kHighRangeFirst + (found - kHighRange.begin()));
    return kReplacement;
}

bool isInCodePage(QChar character)
{
    // A real "?" has the replacement code as its own, so the code alone cannot tell it from a
    // character that was replaced.
    return ansiCode(character) != kReplacement || character == QChar(char16_t(kReplacement));
}

QChar characterForAnsiCode(qint16 code)
{
    if (isLatin1Code(code))
        return QChar(char16_t(code));
    // The range test must come first, as it keeps negative and large codes from indexing the
    // table.
    if (code >= kHighRangeFirst && code < kHighRangeEnd && kHighRange[std::size_t(code - kHighRangeFirst)] != kUnassigned)
        return QChar(kHighRange[std::size_t(code - kHighRangeFirst)]);
    return QChar(char16_t(kReplacement));
}

QList<qint16> ansiCodes(const QString &text)
{
    QList<qint16> codes;
    codes.reserve(text.size());
    for (QChar character : text)
        codes.append(ansiCode(character));
    return codes;
}
