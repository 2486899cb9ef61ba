/*
 * Maps character codes to their hex text and to glyph numbers, with a defined result for codes
 * outside the expected range.
 */
#include "text/TextRules.h"

#include "glyphs/GlyphTable.h"
#include "text/CodePage.h"

#include <array>

QString hexText(std::optional<qint16> code)
{
    if (!code)
        return QStringLiteral("0");
    // The unsigned cast drops the sign: -1 gives "FFFF", not "-1".
    return QString::number(quint16(*code), 16).toUpper();
}

QString hexListing(const QString &text)
{
    // Every byte's entry is built once; a listing is then a run of copies.
    static const std::array<QString, 256> entries = [] {
        std::array<QString, 256> all;
        for (std::size_t code = 0; code < all.size(); ++code)
            all[code] = hexText(qint16(code)) + u'.';
        return all;
    }();
    QString listing;
    // Two digits and a full stop cover codes up to 0xFF.
    listing.reserve(text.size() * 3);
    for (QChar character : text) {
        const qint16 code = ansiCode(character);
        // The sign is tested first, as a negative code would turn into a huge index.
        if (code >= 0 && std::size_t(code) < entries.size())
            listing += entries[std::size_t(code)];
        else
            listing += hexText(code) + u'.';
    }
    return listing;
}

int glyphIndexForCode(qint16 code)
{
    const int glyph = code - glyphs::kFirstCode;
    return (glyph < 0 || glyph >= glyphs::kCharacterGlyphCount) ? glyphs::kFallbackGlyph : glyph;
}
