/*
 * Turns a glyph number into GIF bytes: the renderer gives one level per pixel, the quantiser
 * reduces the levels to at most kPaletteEntries, and the ramp turns the chosen levels into
 * colours. Pixels are then mapped from level to palette index and encoded.
 */
#include "GlyphAsset.h"

#include "GifWriter.h"
#include "GlyphRenderer.h"
#include "LevelQuantiser.h"

#include <algorithm>

namespace glyphs {

std::vector<std::uint8_t> glyphGif(int index, int scale)
{
    const LevelPicture picture = renderGlyph(index, scale);
    const bool blank = std::all_of(picture.levels.begin(), picture.levels.end(), [](std::uint8_t l) { return l == 0; });
    if (blank) {
        const std::vector<Rgb> blackAndWhite{{0, 0, 0}, {255, 255, 255}};
        return encodeGif(picture.width, picture.height, blackAndWhite, std::vector<std::uint8_t>(picture.levels.size(), 0));
    }

    // With fewer distinct levels than entries, the rest of the palette stays black, which keeps
    // its size the power of two that encodeGif demands.
    const QuantisedLevels quantised = quantiseLevels(picture.levels, kPaletteEntries);
    std::vector<Rgb> palette(kPaletteEntries, Rgb{0, 0, 0});
    std::transform(quantised.palette.begin(), quantised.palette.end(), palette.begin(),
                   [&picture](std::uint8_t level) { return colourOf(picture.ramp, level); });
    std::vector<std::uint8_t> indices(picture.levels.size());
    std::transform(picture.levels.begin(), picture.levels.end(), indices.begin(),
                   [&quantised](std::uint8_t level) { return quantised.indexOfLevel[level]; });
    return encodeGif(picture.width, picture.height, palette, indices);
}

}  // namespace glyphs
