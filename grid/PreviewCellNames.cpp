/*
 * Words a preview cell from two sources: its picture gives the glyph, and the record of what was
 * drawn last tells whether that glyph belongs to the current text.
 */
#include "PreviewCellNames.h"

#include "GlyphCells.h"
#include "GlyphPictures.h"
#include "GlyphTable.h"

void PreviewCellNames::textDrawn(int length, CharacterName characterName)
{
    for (int cell = 0; cell < length; ++cell)
        notText_[std::size_t(cell)] = false;
    length_ = length;
    characterName_ = std::move(characterName);
}

QString PreviewCellNames::name(int cell, const QImage &picture) const
{
    const int glyph = glyphs::glyphIndexOfPicture(picture);
    if (glyph == -1)
        return {};
    const bool fromText = !notText_[std::size_t(cell)];
    // If a text of 3 characters follows one of 5, cells 3 and 4 still count as drawn from text but
    // lie past length_, so a character there is named as left over.
    const bool inText = fromText && cell < length_;
    if (glyph == glyphs::kBlankGlyph)
        return inText ? QStringLiteral("space") : QStringLiteral("empty");
    QString shown = glyph != glyphs::kFallbackGlyph ? glyphCodeAndName(glyph)
                  : inText && characterName_      ? characterName_(cell) + QLatin1String(", no console glyph")
                                                  : QStringLiteral("red dot: no glyph for this character");
    if (fromText && !inText)
        shown += QLatin1String(", left from an earlier text");
    return shown;
}
