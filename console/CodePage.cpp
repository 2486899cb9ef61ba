#include "CodePage.h"

#include <algorithm>
#include <array>

namespace {

constexpr char16_t kUnassigned = 0;
constexpr qint16 kReplacement = 0x3F;

// The characters that Windows-1252 places in 0x80..0x9F.
constexpr std::array<char16_t, 32> kHighControlRange{
    0x20AC, kUnassigned, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030,      0x0160, 0x2039, 0x0152, kUnassigned, 0x017D, kUnassigned,
    kUnassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122,      0x0161, 0x203A, 0x0153, kUnassigned, 0x017E, 0x0178,
};

}  // namespace

qint16 ansiCode(QChar character)
{
    const char16_t unit = character.unicode();
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return qint16(unit);
    const auto found = std::find(kHighControlRange.begin(), kHighControlRange.end(), unit);
    if (unit != kUnassigned && found != kHighControlRange.end())
        return qint16(0x80 + (found - kHighControlRange.begin()));
    return kReplacement;
}

QChar characterForAnsiCode(qint16 code)
{
    if ((code >= 0 && code < 0x80) || (code >= 0xA0 && code <= 0xFF))
        return QChar(char16_t(code));
    if (code >= 0x80 && code < 0xA0 && kHighControlRange[std::size_t(code - 0x80)] != kUnassigned)
        return QChar(kHighControlRange[std::size_t(code - 0x80)]);
    return QChar(char16_t(kReplacement));
}
