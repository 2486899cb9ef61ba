#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

// Upper-case hexadecimal without leading zeros or prefix ("9", "D", "E9"); a negative code as
// the four digits of its 16-bit two's complement; no code at all as "0".
QString hexText(std::optional<qint16> code);

// The code of every character of `text`, in order.
QList<qint16> ansiCodes(const QString &text);

// The hex text of every code, each followed by ".": the codes of "AB" list as "41.42.".
QString hexListing(std::span<const qint16> codes);

// Codes 0x20..0x6F draw glyphs 0..79; every other code draws the fallback glyph. No case folding.
int glyphIndexForCode(qint16 code);
