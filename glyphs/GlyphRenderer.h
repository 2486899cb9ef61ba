#pragma once

#include <cstdint>
#include <vector>

namespace glyphs {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Every colour of a picture lies on one ramp and is a function of one level 0..255:
// the blue level of a character glyph, the red level of the fallback glyph.
enum class Ramp { Blue, Red };

Rgb colourOf(Ramp ramp, int level);

struct LevelPicture {
    int width = 0;
    int height = 0;
    Ramp ramp = Ramp::Blue;
    std::vector<std::uint8_t> levels;  // row by row, top first
};

// Draws glyph `index` (0..80) at `scale` times the nominal 29 x 36 pixels; every length of
// the drawing scales with it. Throws std::out_of_range for an index outside 0..80.
LevelPicture renderGlyph(int index, int scale = 1);

}  // namespace glyphs
