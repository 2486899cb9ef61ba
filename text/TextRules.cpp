#include "text/TextRules.h"

#include "glyphs/GlyphTable.h"
#include "text/CodePage.h"

QString hexText(std::optional<qint16> code)
{
    if (!code)
        return QStringLiteral("0");
    return QString::number(quint16(*code), 16).toUpper();
}

QString hexListing(const QString &text)
{
    QString listing;
    listing.reserve(text.size() * 3);
    for (QChar character : text) {
        listing += hexText(ansiCode(character));
        listing += u'.';
    }
    return listing;
}

int glyphIndexForCode(qint16 code)
{
    const int glyph = code - glyphs::kFirstCode;
    return (glyph < 0 || glyph >= glyphs::kCharacterGlyphCount) ? glyphs::kFallbackGlyph : glyph;
}
