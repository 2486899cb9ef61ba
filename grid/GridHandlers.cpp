/*
 * Fills the cells of Image1 with glyph pictures, blanking them up to a last index or putting glyph
 * n into cell n, each through showGlyph.
 */
#include "app/Module1.h"
#include "app/Quennix.h"
#include "glyphs/GlyphPictures.h"
#include "glyphs/GlyphTable.h"
#include "grid/ImageCellArray.h"

void Quennix::showGlyph(qint16 cell, qint16 glyph)
{
    Image1->setPicture(cell, glyphPicture(glyph));
}

void Quennix::blankCells(qint16 lastCell)
{
    // An int counter can pass the largest qint16, so the loop ends for any lastCell; a negative
    // one blanks nothing.
    for (int cell = 0; cell <= lastCell; ++cell)
        showGlyph(qint16(cell), glyphs::kBlankGlyph);
}

void Quennix::cmdClear_Click()
{
    // The end is read once, before the first cell.
    blankCells(Module1::lastCellIndex);
}

void Quennix::cmdTest_Click()
{
    for (int cell = 0; cell < glyphs::kCharacterGlyphCount; ++cell)
        showGlyph(qint16(cell), qint16(cell));
}
