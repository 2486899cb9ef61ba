/*
 * Draws a glyph as one brightness level per pixel, and maps levels to colours separately.
 * Character glyphs come from their matrix rows: lit runs become a sharp core, some rows gain a
 * halo, and a blur of the same runs gives the glow; the brightest of the three wins. The fallback
 * glyph is computed from each pixel's distance to a centre. Both work in floating point and are
 * rounded to bytes at the end.
 */
#include "GlyphRenderer.h"

#include "GlyphTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace glyphs {

namespace {

// Ramps are sorted by level and start at 0, which interpolate relies on. In each point the level
// equals the blue or the red component, whichever the ramp is named for.
struct RampPoint {
    int level;
    Rgb colour;
};

// Measured off the console's screen: the glow is deep blue and turns white as it brightens.
constexpr std::array<RampPoint, 9> kBlueRamp{{
    {0, {0, 0, 0}},
    {23, {4, 8, 23}},
    {57, {10, 22, 57}},
    {89, {19, 38, 89}},
    {118, {37, 63, 118}},
    {151, {66, 97, 151}},
    {183, {101, 135, 183}},
    {216, {145, 177, 216}},
    {255, {232, 249, 255}},
}};

// The fallback dot: dark red glow, deep rose, pink, pale pink at its centre.
constexpr std::array<RampPoint, 5> kRedRamp{{
    {0, {0, 0, 0}},
    {77, {77, 15, 20}},
    {122, {122, 46, 59}},
    {212, {212, 136, 155}},
    {250, {250, 192, 210}},
}};

// Pixel lines of matrix rows 1..7; rows 3 to 5 fall between two lines and take both.
constexpr std::array<std::array<int, 2>, kMatrixRows> kRowLines{{
    {4, 4}, {8, 8}, {12, 13}, {16, 17}, {20, 21}, {25, 25}, {29, 29}}};
// Only the rows that are a single pixel line high have a halo.
constexpr std::array<bool, kMatrixRows> kRowHasHalo{true, true, false, false, false, true, true};

// First and last pixel of each column, both inclusive. Pixels 4 and 17 belong to no column and
// light up only when a run crosses them.
constexpr std::array<int, kMatrixColumns> kColumnFirstPixel{1, 5, 8, 11, 14, 18, 21, 24};
constexpr std::array<int, kMatrixColumns> kColumnLastPixel{3, 7, 10, 13, 16, 20, 23, 26};
// A run over all eight columns stops short of column 7's span.
constexpr int kFullWidthDashLastPixel = 25;

constexpr int kCoreLevel = 255;
constexpr int kHaloLevel = 153;
// Sigma and cut-off are in nominal pixels and are multiplied by the scale; the cut-off lies at
// three sigma.
constexpr double kGlowSigma = 3.0;
constexpr int kGlowCutOff = 9;
constexpr double kGlowGain = 5.0;
constexpr int kBlackBottomLines = 2;

// Linear between the two points around the level. Blue level 40 lies halfway between 23 and 57, so
// the colour is {7, 15, 40}.
template <std::size_t N>
Rgb interpolate(const std::array<RampPoint, N> &ramp, int level)
{
    // The clamp guarantees that the search finds a point. Level 0 matches the first point exactly,
    // so `upper - 1` below never steps before the array.
    level = std::clamp(level, 0, ramp.back().level);
    auto upper = std::find_if(ramp.begin(), ramp.end(), [level](const RampPoint &p) { return p.level >= level; });
    if (upper->level == level)
        return upper->colour;
    const RampPoint &lower = *(upper - 1);
    const double t = double(level - lower.level) / double(upper->level - lower.level);
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(a + t * (b - a)));
    };
    return {mix(lower.colour.red, upper->colour.red), mix(lower.colour.green, upper->colour.green),
            mix(lower.colour.blue, upper->colour.blue)};
}

// A grid of doubles, row by row, that starts at 0. Coordinates are not checked, so callers must
// stay inside it.
class LevelField {
public:
    LevelField(int width, int height) : width_(width), height_(height), values_(std::size_t(width * height)) {}

    double &at(int x, int y) { return values_[std::size_t(y * width_ + x)]; }
    double at(int x, int y) const { return values_[std::size_t(y * width_ + x)]; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    std::vector<double> values_;
};

// Weights for the offsets -cutOff..cutOff, stored from index 0. They are divided by their sum, so
// blurring a mask of 0 and 1 gives values from 0 to 1.
std::vector<double> gaussianKernel(double sigma, int cutOff)
{
    std::vector<double> kernel(std::size_t(2 * cutOff + 1));
    double sum = 0;
    for (int d = -cutOff; d <= cutOff; ++d)
        sum += kernel[std::size_t(d + cutOff)] = std::exp(-double(d * d) / (2 * sigma * sigma));
    for (double &w : kernel)
        w /= sum;
    return kernel;
}

// Separable blur; everything outside the picture counts as 0.
LevelField blur(const LevelField &mask, double sigma, int cutOff)
{
    // One pass along the rows and one down the columns gives the two-dimensional Gaussian at 2 *
    // (2 * cutOff + 1) steps per pixel instead of the square of that width.
    const std::vector<double> kernel = gaussianKernel(sigma, cutOff);
    LevelField across(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            for (int d = -cutOff; d <= cutOff; ++d)
                if (x + d >= 0 && x + d < mask.width())
                    across.at(x, y) += kernel[std::size_t(d + cutOff)] * mask.at(x + d, y);
    LevelField result(mask.width(), mask.height());
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            for (int d = -cutOff; d <= cutOff; ++d)
                if (y + d >= 0 && y + d < mask.height())
                    result.at(x, y) += kernel[std::size_t(d + cutOff)] * across.at(x, y + d);
    return result;
}

// The long bounds match the return type of lround, as std::clamp needs one type for all its
// arguments.
LevelPicture toLevels(const LevelField &field, Ramp ramp)
{
    LevelPicture picture{field.width(), field.height(), ramp, {}};
    picture.levels.reserve(std::size_t(field.width() * field.height()));
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            picture.levels.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(field.at(x, y)), 0L, 255L)));
    return picture;
}

// Works on nominal pixel tables and scales at the end, so that a nominal pixel becomes a block of
// scale x scale. A glyph without lit bits yields level 0 throughout.
LevelPicture renderCharacter(const GlyphInfo &glyph, int scale)
{
    LevelField core(kPictureWidth * scale, kPictureHeight * scale);
    LevelField halo(core.width(), core.height());
    LevelField mask(core.width(), core.height());

    // Keeps the brighter value where spans overlap. Rows are clipped to the picture but columns
    // are not, so the column tables must stay within the picture width.
    auto fillSpan = [&](LevelField &field, int firstX, int lastX, int firstY, int lastY, double level) {
        for (int y = std::max(firstY, 0); y <= std::min(lastY, field.height() - 1); ++y)
            for (int x = firstX; x <= lastX; ++x)
                field.at(x, y) = std::max(field.at(x, y), level);
    };

    for (int row = 0; row < kMatrixRows; ++row) {
        const std::uint8_t bits = glyph.rows[std::size_t(row)];
        for (int column = 0; column < kMatrixColumns;) {
            auto lit = [bits](int c) { return c < kMatrixColumns && (bits & (0x80 >> c)) != 0; };
            if (!lit(column)) {
                ++column;
                continue;
            }
            // Neighbouring lit columns are drawn as one span, which also fills the gaps between
            // them: columns 0 and 1 cover pixels 1 to 7, including pixel 4. The loop resumes after
            // the run.
            const int first = column;
            while (lit(column + 1))
                ++column;
            const int last = column++;
            const int lastPixel =
                (first == 0 && last == kMatrixColumns - 1) ? kFullWidthDashLastPixel : kColumnLastPixel[std::size_t(last)];
            const int x0 = kColumnFirstPixel[std::size_t(first)] * scale;
            // The last nominal pixel is included whole: at scale 2, pixel 7 ends at 7 * 2 + 1 =
            // 15.
            const int x1 = lastPixel * scale + scale - 1;
            const int y0 = kRowLines[std::size_t(row)][0] * scale;
            const int y1 = kRowLines[std::size_t(row)][1] * scale + scale - 1;
            fillSpan(core, x0, x1, y0, y1, kCoreLevel);
            fillSpan(mask, x0, x1, y0, y1, 1.0);
            // The halo is one nominal pixel thick, directly above and below the run, and as wide
            // as the run.
            if (kRowHasHalo[std::size_t(row)]) {
                fillSpan(halo, x0, x1, y0 - scale, y0 - 1, kHaloLevel);
                fillSpan(halo, x0, x1, y1 + 1, y1 + scale, kHaloLevel);
            }
        }
    }

    // Sigma and cut-off grow with the scale, so the glow covers the same share of the picture at
    // each size.
    const LevelField glow = blur(mask, kGlowSigma * scale, kGlowCutOff * scale);
    LevelField blue(core.width(), core.height());
    // The glow of the bottom matrix row would reach the last lines; leaving them out keeps them at
    // level 0.
    for (int y = 0; y < blue.height() - kBlackBottomLines * scale; ++y)
        for (int x = 0; x < blue.width(); ++x)
            blue.at(x, y) = std::max({core.at(x, y), halo.at(x, y), 255.0 * (1.0 - std::exp(-kGlowGain * glow.at(x, y)))});
    return toLevels(blue, Ramp::Blue);
}

// A 2 x 2 core, a ring around it that is darker at its corners, and a glow that fades out
// 8 px from the centre. Distances are in nominal pixels, so every scale draws the same dot.
LevelPicture renderFallback(int scale)
{
    constexpr double kCentreX = 15.0, kCentreY = 18.0;  // the shared corner of pixels 14/15 and 17/18
    constexpr double kCoreLevelRed = 250, kRingSideLevel = 212, kRingCornerLevel = 122;
    constexpr double kGlowLevel = 77, kGlowStart = 2.55, kGlowEnd = 8.0;

    LevelField red(kPictureWidth * scale, kPictureHeight * scale);
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            // Measured from the middle of the pixel: at scale 1, pixels 14 and 15 are both 0.5
            // from the centre and so form the core.
            const double dx = std::abs((x + 0.5) / scale - kCentreX);
            const double dy = std::abs((y + 0.5) / scale - kCentreY);
            const double distance = std::hypot(dx, dy);
            double level = 0;
            // Tested from the inside outwards, so each branch can assume that the pixel lies
            // outside the shapes before it.
            if (dx < 1 && dy < 1)
                level = kCoreLevelRed;
            else if (dx < 2 && dy < 2)
                level = (dx > 1 && dy > 1) ? kRingCornerLevel : kRingSideLevel;
            else if (distance < kGlowEnd)
                level = kGlowLevel * std::min(1.0, std::pow((kGlowEnd - distance) / (kGlowEnd - kGlowStart), 2));
            red.at(x, y) = level;
        }
    }
    return toLevels(red, Ramp::Red);
}

}  // namespace

// Levels beyond the end of a ramp take its last colour, so a red level of 255 gives the colour of
// 250.
Rgb colourOf(Ramp ramp, int level)
{
    return ramp == Ramp::Blue ? interpolate(kBlueRamp, level) : interpolate(kRedRamp, level);
}

LevelPicture renderGlyph(int index, int scale)
{
    if (index < 0 || index >= kGlyphCount)
        throw std::out_of_range("no glyph " + std::to_string(index));
    if (scale < 1)
        throw std::out_of_range("scale " + std::to_string(scale));
    // The fallback is drawn without looking at its table entry.
    if (index == kFallbackGlyph)
        return renderFallback(scale);
    return renderCharacter(glyphTable()[std::size_t(index)], scale);
}

}  // namespace glyphs
