/*
 * Turns a code into its glyph index: 0x41 gives 33.
 */
#include "ConsoleCodes.h"

int glyphIndexForCode(qint16 code)
{
    return hasGlyph(code) ? code - glyphs::kFirstCode : glyphs::kFallbackGlyph;
}
