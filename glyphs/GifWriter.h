#pragma once

#include "GlyphRenderer.h"

#include <cstdint>
#include <vector>

namespace glyphs {

// A single-frame GIF89a: global colour table only, a graphic control extension that turns
// transparency off, no metadata. `palette` has 2, 4, ... 256 entries; every index must
// lie inside it. Throws std::runtime_error when giflib fails or the input is inconsistent.
std::vector<std::uint8_t> encodeGif(int width, int height, const std::vector<Rgb> &palette,
                                    const std::vector<std::uint8_t> &indices);

}  // namespace glyphs
