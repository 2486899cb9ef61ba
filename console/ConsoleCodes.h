#pragma once

#include "GlyphTable.h"

#include <QtGlobal>

// Whether the console draws a glyph of its own for a code: 0x20..0x6F. No case folding: the
// lower-case codes 0x60..0x6F are its picture symbols.
constexpr bool hasGlyph(int code)
{
    return code >= glyphs::kFirstCode && code < glyphs::kFirstCode + glyphs::kCharacterGlyphCount;
}

// Codes 0x20..0x6F draw glyphs 0..79; every other code draws the fallback glyph.
int glyphIndexForCode(qint16 code);
