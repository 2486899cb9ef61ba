#pragma once

#include "glyphs/GlyphRenderer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glyphs {

struct GifPicture {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices;  // row-major, one palette index per pixel
};

// The one picture of a GIF file of the kind encodeGif writes: a single frame that covers the
// whole screen, not interlaced, with a colour table and no transparent colour. Anything else,
// and any file that is cut short or inconsistent, throws std::runtime_error.
GifPicture decodeGif(const std::uint8_t *data, std::size_t size);

}  // namespace glyphs
