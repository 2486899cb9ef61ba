#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace glyphs {

inline constexpr int kGlyphCount = 81;
inline constexpr int kCharacterGlyphCount = 80;
inline constexpr int kBlankGlyph = 0;
inline constexpr int kFallbackGlyph = 80;
inline constexpr int kFirstCode = 0x20;

inline constexpr int kPictureWidth = 29;
inline constexpr int kPictureHeight = 36;

inline constexpr int kMatrixRows = 7;
inline constexpr int kMatrixColumns = 8;

struct GlyphInfo {
    int index;
    int code;  // -1 for the fallback glyph, which stands for every code without a glyph
    const char *shortName;  // what a tooltip or a screen reader calls it
    // One byte per matrix row from the top; bit 7 is the leftmost column.
    std::array<std::uint8_t, kMatrixRows> rows;
    // The name a programmer looks for, where the shape has one that its short name does not say.
    const char *commonName = nullptr;
};

std::span<const GlyphInfo, kGlyphCount> glyphTable();

}  // namespace glyphs
