#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphs {

inline constexpr int kPaletteEntries = 64;
// Pictures are drawn at 1, 2 and 3 times their size, for screens of higher density.
inline constexpr int kLargestScale = 3;

// "5.gif" at scale 1, "5@2x.gif" at scale 2.
std::string glyphFileName(int index, int scale);

// The GIF file of glyph `index` drawn at `scale`: its own 64-colour table, or black and
// white for a picture that is black throughout.
std::vector<std::uint8_t> glyphGif(int index, int scale = 1);

}  // namespace glyphs
