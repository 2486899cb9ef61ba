#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>

// Upper-case hexadecimal without leading zeros or prefix ("9", "D", "E9"); a negative code as
// the four digits of its 16-bit two's complement; no code at all as "0".
QString hexText(std::optional<qint16> code);

// A byte as 6809 assembler writes it, and so as every message about a copy or a paste names it:
// "$0D", "$E9".
QString hexByte(int code);

// The hex text of every code, each followed by ".": the codes of "AB" list as "41.42.".
QString hexListing(std::span<const qint16> codes);
