#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace glyphs {

struct QuantisedLevels {
    std::vector<std::uint8_t> palette;           // chosen levels, ascending
    std::array<std::uint8_t, 256> indexOfLevel{};  // palette entry that stands for each level
};

// Picks at most `maxLevels` levels that represent `levels` with the least squared error:
// optimal one-dimensional quantisation by dynamic programming over the level histogram.
QuantisedLevels quantiseLevels(const std::vector<std::uint8_t> &levels, int maxLevels);

}  // namespace glyphs
