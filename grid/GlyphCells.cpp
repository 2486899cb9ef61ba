/*
 * Creates the cell array for glyph pictures and words the texts that describe a glyph. The text
 * functions build on one another and do not check the glyph number, so callers must pass a valid
 * one.
 */
#include "GlyphCells.h"

#include "GlyphPictures.h"
#include "GlyphTable.h"

ImageCellArray *createGlyphCells(const QString &name, QPoint origin, std::vector<QPoint> positions, QWidget *window)
{
    const ImageCellArray::Lattice lattice{origin, {glyphs::kPictureWidth, glyphs::kPictureHeight}, {28, 35}};
    return new ImageCellArray(name, lattice, std::move(positions), glyphs::glyphPictureForDensity, window);
}

// Fills row by row: with 8 columns, index 9 lands at column 1, row 1. `columns` must not be 0.
std::vector<QPoint> positionsInRows(int count, int columns)
{
    std::vector<QPoint> positions;
    for (int index = 0; index < count; ++index)
        positions.emplace_back(index % columns, index / columns);
    return positions;
}

QString glyphCodeAndName(int glyph)
{
    const glyphs::GlyphInfo &info = glyphs::glyphTable()[std::size_t(glyph)];
    const QString code = QString::number(info.code, 16).toUpper();
    // One arg call fills all the places at once, so a percent sign in a name is not taken for a
    // placeholder.
    if (info.commonName)
        return QStringLiteral("0x%1 %2, %3").arg(code, QString::fromUtf8(info.commonName), QString::fromUtf8(info.shortName));
    return QStringLiteral("0x%1 %2").arg(code, QString::fromUtf8(info.shortName));
}

// Glyph 33 gives 0x20 + 33 = 0x41, the letter A.
QString glyphKey(int glyph)
{
    // The character glyphs' codes are all printable ASCII.
    const QChar character(glyphs::kFirstCode + glyph);
    return character == u' ' ? QStringLiteral("Space") : QString(character);
}

QString glyphCodeNameAndKey(int glyph)
{
    return QStringLiteral("%1, key %2").arg(glyphCodeAndName(glyph), glyphKey(glyph));
}
