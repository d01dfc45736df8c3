/*
 * Checks the BMP encoder and decoder against each other and against files put together byte by
 * byte. Images with position-dependent colours go through both, so swapped channels or flipped
 * rows come out as unequal images. The refusal test feeds damaged or unsupported files to the
 * decoder, which must answer each with an empty optional.
 */
#include "platform/bmp.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vusk::platform {
namespace {

// Low byte first: le(62, 4) gives 3E 00 00 00. Positions from the fifth on are filled with zeros
// without shifting, since a 32-bit shift by 32 or more is undefined; this lets le(0, 16) fill
// several header fields at once.
std::string le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out.push_back(i < 4 ? static_cast<char>((value >> (8 * i)) & 0xFF) : '\0');
    return out;
}

// The three channels follow different formulas: (0, 0) holds 1, 2, 3 and (4, 2) holds 29, 24, 9. A
// decoder that mixes up x and y, rows or channels cannot return an equal image.
RgbImage sample(int width, int height) {
    RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7 + 1);
            p[1] = static_cast<std::uint8_t>(y * 11 + 2);
            p[2] = static_cast<std::uint8_t>(x + y + 3);
        }
    return image;
}

// A file as another writer makes it: `bits` 24 or 32, rows bottom-up unless
// `topDown`, pixels BGR(X).
std::string foreignBmp(const RgbImage& image, int bits, bool topDown, std::uint32_t compression = 0,
                       std::string masks = {}) {
    // Rounds the row up to whole 32-bit units. Width 5 at 24 bits: (120 + 31) / 32 * 4 = 16 bytes,
    // 15 of pixels and one of padding; at 32 bits it is 20 with no padding.
    const size_t stride = (static_cast<size_t>(image.width) * bits + 31) / 32 * 4;
    // Pixels start after the 14-byte file header, the 40-byte info header and the masks, if there
    // are some: 54, or 66 with three masks.
    const std::uint32_t offset = 54 + static_cast<std::uint32_t>(masks.size());
    std::string pixels;
    for (int row = 0; row < image.height; ++row) {
        const int y = topDown ? row : image.height - 1 - row;
        std::string line;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = image.pixel(x, y);
            line += static_cast<char>(p[2]);
            line += static_cast<char>(p[1]);
            line += static_cast<char>(p[0]);
            // The fourth byte is not zero, so a decoder that lets it leak into a colour fails the
            // comparison.
            if (bits == 32) line += '\xFF';
        }
        line.resize(stride, '\0');
        pixels += line;
    }
    // A negative height marks top-down rows; the cast below stores -3 as FD FF FF FF.
    const std::int32_t height = topDown ? -image.height : image.height;
    return "BM" + le(offset + static_cast<std::uint32_t>(pixels.size()), 4) + le(0, 4) + le(offset, 4) + le(40, 4) +
           le(static_cast<std::uint32_t>(image.width), 4) + le(static_cast<std::uint32_t>(height), 4) + le(1, 2) +
           le(static_cast<std::uint32_t>(bits), 2) + le(compression, 4) +
           le(static_cast<std::uint32_t>(pixels.size()), 4) + le(0, 16) + masks + pixels;
}

TEST(Bmp, WritesBottomUpBgrRowsPaddedToFourBytes) {
    RgbImage image(1, 2);
    image.pixel(0, 0)[0] = 0x11;  // top pixel: red
    image.pixel(0, 1)[2] = 0x22;  // bottom pixel: blue
    // File size 62 is 54 header bytes plus two rows of 4. The bottom pixel comes first with blue
    // as its first byte, then the top pixel with red as its third. The explicit length 4 keeps the
    // zero bytes, at which a plain literal would end.
    const std::string expected = "BM" + le(62, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(1, 4) + le(2, 4) +
                                 le(1, 2) + le(24, 2) + le(0, 4) + le(8, 4) + le(3780, 4) + le(3780, 4) + le(0, 8) +
                                 std::string("\x22\x00\x00\x00", 4) + std::string("\x00\x00\x11\x00", 4);
    EXPECT_EQ(encodeBmp(image), expected);
}

TEST(Bmp, TheFaceCutIs509850Bytes) {
    // 385 * 3 = 1155 bytes pad to 1156; 1156 * 441 + 54 = 509850.
    EXPECT_EQ(encodeBmp(RgbImage(385, 441)).size(), 509850u);
    EXPECT_EQ(bmpFileSize(385, 441), 509850u);
}

TEST(Bmp, ReadsWhatOtherWritersMake) {
    const RgbImage image = sample(5, 3);  // odd width: padded rows
    EXPECT_EQ(decodeBmp(encodeBmp(image)), image);
    EXPECT_EQ(decodeBmp(foreignBmp(image, 24, true)), image);
    EXPECT_EQ(decodeBmp(foreignBmp(image, 32, false)), image);
    // Compression 3 with masks that describe the same BGRX order as the plain 32-bit file, so the
    // pixels must decode alike.
    EXPECT_EQ(decodeBmp(foreignBmp(image, 32, true, 3, le(0x00FF0000, 4) + le(0x0000FF00, 4) + le(0xFF, 4))), image);
}

TEST(Bmp, RefusesWhatItCannotRead) {
    const RgbImage image = sample(4, 4);
    const std::string good = encodeBmp(image);
    // Overwrites as many bytes as it is given in a copy, so the file length stays right and only
    // the patched field is wrong.
    auto with = [&](size_t at, std::string bytes) {
        std::string file = good;
        file.replace(at, bytes.size(), bytes);
        return file;
    };
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"header only", good.substr(0, 54)},
        {"one byte short", good.substr(0, good.size() - 1)},
        {"not BM", with(0, "XX")},
        {"8 bits", with(28, le(8, 2))},
        {"RLE", with(30, le(1, 4))},
        {"odd masks", foreignBmp(image, 32, false, 3, le(0xFF, 4) + le(0xFF00, 4) + le(0xFF0000, 4))},
        {"bitfields at 24 bits", foreignBmp(image, 24, false, 3, le(0x00FF0000, 4) + le(0x0000FF00, 4) + le(0xFF, 4))},
        {"zero width", with(18, le(0, 4))},
        {"wider than 8192", with(18, le(8193, 4))},
        {"taller than 8192", with(22, le(8193, 4))},
        {"most negative height", with(22, le(0x80000000u, 4))},
        {"pixels past the end", with(10, le(static_cast<std::uint32_t>(good.size()), 4))},
        {"pixels inside the header", with(10, le(20, 4))},
        {"info header past the end", with(14, le(0xFFFFFF00u, 4))},
        {"two planes", with(26, le(2, 2))},
    };
    for (const auto& c : cases) EXPECT_FALSE(decodeBmp(c.file).has_value()) << c.what;
}

}  // namespace
}  // namespace vusk::platform
