/*
 * Encodes palette indices as a GIF in memory through giflib. The input is checked in full before
 * giflib is touched, then the parts go out in the order the format demands: screen descriptor with
 * the global colour table, graphic control extension, image descriptor, pixel rows, trailer.
 * Output arrives through a callback that appends to a vector, and two deleters release giflib's
 * objects when a step throws.
 */
#include "GifWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>
#include <string>

namespace glyphs {

namespace {

// GifErrorString returns null for a code it does not know, so the reason needs a fallback before
// it joins a std::string.
[[noreturn]] void fail(const char *step, int error)
{
    const char *reason = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoding failed at ") + step + ": " + (reason ? reason : "unknown error"));
}

// giflib's output callback; UserData is the vector that was handed to EGifOpen. giflib takes a
// count other than `length` as a failed write.
int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    auto *out = static_cast<std::vector<std::uint8_t> *>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

struct ColorMapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// EGifCloseFile frees the handle even when it fails, so the deleter only covers early exits.
struct GifCloser {
    void operator()(GifFileType *gif) const
    {
        int ignored = 0;
        EGifCloseFile(gif, &ignored);
    }
};

}  // namespace

std::vector<std::uint8_t> encodeGif(int width, int height, const std::vector<Rgb> &palette,
                                    const std::vector<std::uint8_t> &indices)
{
    const std::size_t entries = palette.size();
    if (entries < 2 || entries > 256 || !std::has_single_bit(entries))
        throw std::runtime_error("GIF palette size must be a power of two from 2 to 256");
    // The product is formed in size_t, since two large ints could overflow as int.
    if (width <= 0 || height <= 0 || indices.size() != std::size_t(width) * std::size_t(height))
        throw std::runtime_error("GIF pixel count does not match its size");
    // giflib masks indices to the code size, so an out-of-range one would be written silently wrong.
    if (std::any_of(indices.begin(), indices.end(), [entries](std::uint8_t i) { return i >= entries; }))
        throw std::runtime_error("GIF pixel index outside the palette");

    // The exponent of the power of two: 64 entries have bit width 7, giving 6 bits.
    const int bitsPerPixel = std::bit_width(entries) - 1;
    std::unique_ptr<ColorMapObject, ColorMapDeleter> colourMap(GifMakeMapObject(int(entries), nullptr));
    if (!colourMap)
        throw std::runtime_error("GIF colour map allocation failed");
    for (std::size_t i = 0; i < entries; ++i)
        colourMap->Colors[i] = {palette[i].red, palette[i].green, palette[i].blue};

    // Declared before the handle so that it is destroyed after it: closing on an early exit still
    // writes to this vector.
    std::vector<std::uint8_t> out;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&out, appendBytes, &error));
    if (!gif)
        fail("open", error);
    // Must come before the screen descriptor, which writes the version stamp; extension blocks
    // belong to GIF89a.
    EGifSetGifVersion(gif.get(), true);

    if (EGifPutScreenDesc(gif.get(), width, height, bitsPerPixel, 0, colourMap.get()) == GIF_ERROR)
        fail("screen descriptor", gif->Error);

    // Written by hand: giflib's own helper cannot say "no transparency" with index 0.
    const GifByteType graphicControl[4] = {0x00, 0x00, 0x00, 0x00};  // flags, delay (2 bytes), transparent index
    if (EGifPutExtension(gif.get(), GRAPHICS_EXT_FUNC_CODE, sizeof graphicControl, graphicControl) == GIF_ERROR)
        fail("graphic control extension", gif->Error);

    // The picture starts at 0, 0 and is not interlaced; the null map means that it uses the global
    // colour table.
    if (EGifPutImageDesc(gif.get(), 0, 0, width, height, false, nullptr) == GIF_ERROR)
        fail("image descriptor", gif->Error);
    // EGifPutLine takes a mutable buffer and masks the pixels in place, so each row is copied out
    // of the const input.
    std::vector<GifPixelType> line(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        std::copy_n(indices.begin() + std::ptrdiff_t(y) * width, width, line.begin());
        if (EGifPutLine(gif.get(), line.data(), width) == GIF_ERROR)
            fail("image data", gif->Error);
    }

    // The close frees the handle, so ownership is released first to avoid a second close. The
    // error comes back in a separate int because gif->Error is gone by then.
    const int closeResult = EGifCloseFile(gif.release(), &error);
    if (closeResult == GIF_ERROR)
        fail("trailer", error);
    return out;
}

}  // namespace glyphs
