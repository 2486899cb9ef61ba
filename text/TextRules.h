#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Upper-case hexadecimal without leading zeros or prefix ("9", "D", "E9"); a negative code as
// the four digits of its 16-bit two's complement; no code at all as "0".
QString hexText(std::optional<qint16> code);

// The hex text of every character's code, each followed by ".": "AB" lists as "41.42.".
QString hexListing(const QString &text);

// Codes 0x20..0x6F draw glyphs 0..79; every other code draws the fallback glyph. No case folding.
int glyphIndexForCode(qint16 code);
