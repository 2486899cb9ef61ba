/*
 * Reduces byte levels to a few representatives. A histogram yields the distinct levels in
 * ascending order, prefix sums price any run of them, and a table over group count and prefix
 * length finds the cheapest split into consecutive groups. Walking the table backwards gives the
 * palette and the level-to-index map.
 */
#include "LevelQuantiser.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace glyphs {

namespace {

// Sums over the distinct levels 0..i-1, so that any run of them costs O(1).
struct PrefixSums {
    // Each starts with a 0 for the empty prefix, so entry i covers i levels and a run is the
    // difference of two entries.
    std::vector<double> count{0}, sum{0}, squares{0};

    void add(int level, double n)
    {
        count.push_back(count.back() + n);
        sum.push_back(sum.back() + n * level);
        squares.push_back(squares.back() + n * level * level);
    }
    // The representative of distinct levels [first, last) is their rounded weighted mean.
    int representative(std::size_t first, std::size_t last) const
    {
        return int(std::lround((sum[last] - sum[first]) / (count[last] - count[first])));
    }
    // Expands the sum of n * (level - r)^2, with the rounded r that ends up in the palette. Three
    // pixels of 10 and one of 14 give r = 11 and 496 - 968 + 484 = 12.
    double cost(std::size_t first, std::size_t last) const
    {
        const double n = count[last] - count[first];
        const double s = sum[last] - sum[first];
        const double q = squares[last] - squares[first];
        const double r = representative(first, last);
        return q - 2 * r * s + r * r * n;
    }
};

}  // namespace

QuantisedLevels quantiseLevels(const std::vector<std::uint8_t> &levels, int maxLevels)
{
    if (levels.empty() || maxLevels < 1)
        throw std::invalid_argument("nothing to quantise");

    std::array<double, 256> histogram{};
    for (std::uint8_t level : levels)
        ++histogram[level];
    std::vector<int> distinct;
    PrefixSums sums;
    for (int level = 0; level < 256; ++level) {
        if (histogram[std::size_t(level)] > 0) {
            distinct.push_back(level);
            sums.add(level, histogram[std::size_t(level)]);
        }
    }

    const std::size_t n = distinct.size();
    // Never more groups than distinct levels, so each group can hold at least one.
    const std::size_t groups = std::min(n, std::size_t(maxLevels));
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // best[g][i]: least cost of the first i distinct levels in g groups; start[g][i]: where the last group begins.
    std::vector<std::vector<double>> best(groups + 1, std::vector<double>(n + 1, kInfinity));
    std::vector<std::vector<std::size_t>> start(groups + 1, std::vector<std::size_t>(n + 1, 0));
    best[0][0] = 0;
    for (std::size_t g = 1; g <= groups; ++g) {
        for (std::size_t i = g; i <= n; ++i) {
            // The first g - 1 groups need at least g - 1 levels, and the last group needs one,
            // hence the range of j.
            for (std::size_t j = g - 1; j < i; ++j) {
                const double candidate = best[g - 1][j] + sums.cost(j, i);
                if (candidate < best[g][i]) {
                    best[g][i] = candidate;
                    start[g][i] = j;
                }
            }
        }
    }

    QuantisedLevels result;
    result.palette.resize(groups);
    // Each group's start is the end of the group before it, so the split is recovered from the
    // last group down. Levels that do not occur keep index 0.
    std::size_t end = n;
    for (std::size_t g = groups; g >= 1; --g) {
        const std::size_t first = start[g][end];
        result.palette[g - 1] = static_cast<std::uint8_t>(sums.representative(first, end));
        for (std::size_t i = first; i < end; ++i)
            result.indexOfLevel[std::size_t(distinct[i])] = static_cast<std::uint8_t>(g - 1);
        end = first;
    }
    return result;
}

}  // namespace glyphs
