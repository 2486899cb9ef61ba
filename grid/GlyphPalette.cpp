/*
 * Lays out the palette's images, gives them their pictures and supplies the words for them. create
 * hands the array three functions instead of finished texts, so the array can ask for one cell's
 * words at a time. hideFallbackImage is a separate step on the array that create returned; until
 * it runs, the extra image is visible but has empty texts.
 */
#include "GlyphPalette.h"

#include "GlyphCells.h"
#include "GlyphPictures.h"
#include "GlyphTable.h"

namespace glyphpalette {

namespace {

constexpr int kColumns = 16;

// The fallback image stands for no key and is hidden before anyone can point at it.
QString nameOf(int index)
{
    return index < glyphs::kCharacterGlyphCount ? glyphCodeAndName(index) : QString();
}

QString descriptionOf(int index)
{
    if (index >= glyphs::kCharacterGlyphCount)
        return {};
    return QStringLiteral("Appends the character of key %1 to the input text").arg(glyphKey(index));
}

QString toolTipOf(int index)
{
    if (index >= glyphs::kCharacterGlyphCount)
        return {};
    return glyphCodeNameAndKey(index);
}

}  // namespace

ImageCellArray *create(QWidget *window)
{
    std::vector<QPoint> positions = positionsInRows(glyphs::kCharacterGlyphCount, kColumns);
    // With 80 characters this adds cell 80 at column 15, row 80 / 16 = 5. It must come last, so
    // that the cells before it keep an index equal to their glyph's code.
    positions.emplace_back(kColumns - 1, glyphs::kCharacterGlyphCount / kColumns);
    ImageCellArray *vec = createGlyphCells(QStringLiteral("vec"), {686, 385}, std::move(positions), window);
    for (int index = 0; index < glyphs::kGlyphCount; ++index)
        vec->setPicture(index, glyphs::glyphPicture(index));
    vec->setAccessibleName(QStringLiteral("Glyph palette"));
    vec->setAccessibleDescription(QStringLiteral("The console's 80 characters; pressing one appends it to the input text"));
    vec->describeCells(ImageCellArray::AccessibleAs::Buttons, {nameOf, descriptionOf, toolTipOf});
    return vec;
}

void hideFallbackImage(ImageCellArray &vec)
{
    vec.setCellHidden(glyphs::kFallbackGlyph, true);
}

}  // namespace glyphpalette
