#include "glyphs/GifReader.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace glyphs {

namespace {

[[noreturn]] void fail(const std::string &reason)
{
    throw std::runtime_error("GIF decoding failed: " + reason);
}

// The file's bytes, read front to back; reading past the end is an error.
class Bytes {
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t byte()
    {
        if (at_ >= size_)
            fail("the file is cut short");
        return data_[at_++];
    }
    unsigned word()  // little-endian
    {
        const unsigned low = byte();
        return low | unsigned(byte()) << 8;
    }
    const std::uint8_t *take(std::size_t count)
    {
        if (count > size_ - at_)
            fail("the file is cut short");
        const std::uint8_t *taken = data_ + at_;
        at_ += count;
        return taken;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

std::vector<Rgb> colourTable(Bytes &in, unsigned flags)
{
    std::vector<Rgb> table(std::size_t(2) << (flags & 7));
    for (Rgb &colour : table) {
        const std::uint8_t *rgb = in.take(3);
        colour = {rgb[0], rgb[1], rgb[2]};
    }
    return table;
}

// The data sub-blocks up to their terminator, joined.
std::vector<std::uint8_t> subBlocks(Bytes &in)
{
    std::vector<std::uint8_t> joined;
    for (std::uint8_t length = in.byte(); length != 0; length = in.byte()) {
        const std::uint8_t *block = in.take(length);
        joined.insert(joined.end(), block, block + length);
    }
    return joined;
}

// Extension blocks, up to the next block of another kind; a transparent colour is refused.
std::uint8_t skipExtensions(Bytes &in)
{
    std::uint8_t introducer = in.byte();
    for (; introducer == 0x21; introducer = in.byte()) {
        const std::uint8_t label = in.byte();
        const std::vector<std::uint8_t> body = subBlocks(in);
        if (label == 0xF9 && !body.empty() && (body[0] & 1))
            fail("the picture has a transparent colour");
    }
    return introducer;
}

// Variable-length LZW codes, least significant bit first, as GIF packs them.
class Codes {
public:
    explicit Codes(const std::vector<std::uint8_t> &data) : data_(data) {}

    int next(int bits)
    {
        while (held_ < bits) {
            if (at_ == data_.size())
                return -1;
            buffer_ |= std::uint32_t(data_[at_++]) << held_;
            held_ += 8;
        }
        const int code = int(buffer_ & ((1u << bits) - 1));
        buffer_ >>= bits;
        held_ -= bits;
        return code;
    }

private:
    const std::vector<std::uint8_t> &data_;
    std::size_t at_ = 0;
    std::uint32_t buffer_ = 0;
    int held_ = 0;
};

// The palette indices of `pixels` pixels; every one lies below `colours`.
std::vector<std::uint8_t> decompress(const std::vector<std::uint8_t> &data, int minimumCodeSize, std::size_t pixels,
                                     std::size_t colours)
{
    if (minimumCodeSize < 2 || minimumCodeSize > 8)
        fail("the LZW code size is " + std::to_string(minimumCodeSize));
    constexpr int kMaxCodes = 4096;
    const int clear = 1 << minimumCodeSize;
    const int end = clear + 1;
    // Every code is its prefix code plus one last index; a literal has no prefix.
    std::array<std::uint16_t, kMaxCodes> prefix{};
    std::array<std::uint8_t, kMaxCodes> last{};
    std::array<std::uint8_t, kMaxCodes> first{};
    std::array<std::uint16_t, kMaxCodes> length{};
    for (int code = 0; code < clear; ++code) {
        last[std::size_t(code)] = first[std::size_t(code)] = std::uint8_t(code);
        length[std::size_t(code)] = 1;
    }

    // No code stands for more than 4096 pixels: a size the data cannot fill is refused before
    // anything is allocated for it.
    if (pixels / kMaxCodes > data.size() * 8 / std::size_t(minimumCodeSize + 1))
        fail("the picture holds fewer pixels than its size");
    std::vector<std::uint8_t> out(pixels);
    std::size_t written = 0;
    Codes codes(data);
    int codeSize = minimumCodeSize + 1;
    int nextCode = end + 1;
    int previous = -1;
    for (;;) {
        const int code = codes.next(codeSize);
        if (code < 0 || code == end)
            break;
        if (code == clear) {
            codeSize = minimumCodeSize + 1;
            nextCode = end + 1;
            previous = -1;
            continue;
        }
        if (code > nextCode || (code == nextCode && previous < 0))
            fail("an LZW code is out of range");
        // Longer codes are made of the literals before them.
        if (code < clear && std::size_t(code) >= colours)
            fail("a pixel lies outside the colour table");
        if (previous >= 0 && nextCode < kMaxCodes) {
            // The new code is the previous one plus the first index of this one, which for the
            // code being defined right now is the previous one's own first index.
            const auto added = std::size_t(nextCode);
            prefix[added] = std::uint16_t(previous);
            first[added] = first[std::size_t(previous)];
            last[added] = code == nextCode ? first[std::size_t(previous)] : first[std::size_t(code)];
            length[added] = std::uint16_t(length[std::size_t(previous)] + 1);
            ++nextCode;
            if (nextCode == 1 << codeSize && codeSize < 12)
                ++codeSize;
        }
        const std::size_t run = length[std::size_t(code)];
        if (run > pixels - written)
            fail("the picture holds more pixels than its size");
        std::size_t at = written + run;
        for (int c = code; at > written; c = prefix[std::size_t(c)])
            out[--at] = last[std::size_t(c)];
        written += run;
        previous = code;
    }
    if (written != pixels)
        fail("the picture holds fewer pixels than its size");
    return out;
}

}  // namespace

GifPicture decodeGif(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    const std::string_view signature(reinterpret_cast<const char *>(in.take(6)), 6);
    if (signature != "GIF89a" && signature != "GIF87a")
        fail("the file is not a GIF file");
    GifPicture picture;
    picture.width = int(in.word());
    picture.height = int(in.word());
    const unsigned screenFlags = in.byte();
    in.take(2);  // background colour and aspect ratio
    if (screenFlags & 0x80)
        picture.palette = colourTable(in, screenFlags);

    if (skipExtensions(in) != 0x2C)
        fail("the file holds no picture");
    const unsigned left = in.word(), top = in.word(), width = in.word(), height = in.word();
    const unsigned imageFlags = in.byte();
    if (left != 0 || top != 0 || int(width) != picture.width || int(height) != picture.height)
        fail("the picture does not cover the whole screen");
    if (picture.width == 0 || picture.height == 0)
        fail("the picture is empty");
    if (imageFlags & 0x40)
        fail("the picture is interlaced");
    if (imageFlags & 0x80)
        picture.palette = colourTable(in, imageFlags);
    if (picture.palette.empty())
        fail("the picture has no colour table");

    const int minimumCodeSize = in.byte();
    picture.indices = decompress(subBlocks(in), minimumCodeSize, std::size_t(width) * height, picture.palette.size());

    const std::uint8_t after = skipExtensions(in);
    if (after == 0x2C)
        fail("the file holds more than one picture");
    if (after != 0x3B)
        fail("the file does not end in a trailer");
    return picture;
}

}  // namespace glyphs
