/*
 * Builds an array of glyph images in rows of 16 with the fallback image on a row of its own, and
 * gives each cell the picture of the glyph with the same index. Hiding the fallback image is a
 * separate call on the array that create returned.
 */
#include "grid/Palette.h"

#include "glyphs/GlyphPictures.h"
#include "glyphs/GlyphTable.h"
#include "grid/GlyphCells.h"

namespace palette {

namespace {

constexpr int kColumns = 16;

QString toolTipOf(const glyphs::GlyphInfo &glyph)
{
    // Only the digits are put in upper case, so the prefix keeps its small x: code 75 starts with
    // "0x4B".
    return QStringLiteral("0x%1 %2").arg(QString::number(glyph.code, 16).toUpper(), QString::fromUtf8(glyph.shortName));
}

}  // namespace

ImageCellArray *create(QWidget *window)
{
    std::vector<QPoint> positions = positionsInRows(glyphs::kCharacterGlyphCount, kColumns);
    positions.emplace_back(kColumns - 1, glyphs::kCharacterGlyphCount / kColumns);
    ImageCellArray *vec = createGlyphCells(QStringLiteral("vec"), {686, 385}, std::move(positions), window);
    for (int index = 0; index < glyphs::kGlyphCount; ++index)
        vec->setPicture(index, glyphPicture(index));
    for (int index = 0; index < glyphs::kCharacterGlyphCount; ++index)
        vec->setCellToolTip(index, toolTipOf(glyphs::glyphTable()[std::size_t(index)]));
    return vec;
}

void hideFallbackImage(ImageCellArray &vec)
{
    vec.setCellHidden(glyphs::kFallbackGlyph, true);
}

}  // namespace palette
