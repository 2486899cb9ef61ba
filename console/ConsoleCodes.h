#pragma once

#include "GlyphTable.h"

#include <QtGlobal>

// The code that ends a string on the console, whatever follows it. In the code page it is the
// euro sign, so a text can hold one.
inline constexpr qint16 kTerminator = 0x80;

// Whether the console draws a glyph of its own for a code: 0x20..0x6F. No case folding: the
// lower-case codes 0x60..0x6F are its picture symbols.
constexpr bool hasGlyph(int code)
{
    return code >= glyphs::kFirstCode && code < glyphs::kFirstCode + glyphs::kCharacterGlyphCount;
}

// Codes 0x20..0x6F draw glyphs 0..79; every other code draws the fallback glyph.
int glyphIndexForCode(qint16 code);
