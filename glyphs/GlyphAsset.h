#pragma once

#include <cstdint>
#include <vector>

namespace glyphs {

inline constexpr int kPaletteEntries = 64;

// The GIF file of glyph `index` drawn at `scale`: its own 64-colour table, or black and
// white for a picture that is black throughout.
std::vector<std::uint8_t> glyphGif(int index, int scale = 1);

}  // namespace glyphs
