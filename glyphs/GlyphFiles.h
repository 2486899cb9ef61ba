#pragma once

#include <string>

namespace glyphs {

// Pictures are drawn at 1, 2 and 3 times their size, for screens of higher density.
inline constexpr int kLargestScale = 3;

// The name of the picture file of glyph `index` at `scale`: "5.gif" at scale 1, "5@2x.gif" at 2.
std::string glyphFileName(int index, int scale);

}  // namespace glyphs
