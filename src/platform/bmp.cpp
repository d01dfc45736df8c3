#include "platform/bmp.h"

#include <cstdint>

#include "platform/size_limits.h"

namespace vusk::platform {
namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;

size_t rowStride(int width, int bitsPerPixel) {
    return (static_cast<size_t>(width) * static_cast<size_t>(bitsPerPixel) + 31) / 32 * 4;
}

void putLe(std::string& out, size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t getLe(std::string_view in, size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<size_t>(i)])) << (8 * i);
    return value;
}

// The masks a 32-bit BI_BITFIELDS file must carry for its pixels to read as
// BGRX bytes.
bool standardMasks(std::string_view file, std::uint32_t infoSize) {
    // The masks follow a 40-byte header, or sit inside a V4/V5 header.
    const size_t at = 14 + 40;
    if (file.size() < at + 12 || (infoSize > 40 && infoSize < 40 + 12)) return false;
    return getLe(file, at, 4) == 0x00FF0000 && getLe(file, at + 4, 4) == 0x0000FF00 &&
           getLe(file, at + 8, 4) == 0x000000FF;
}

}  // namespace

size_t bmpFileSize(int width, int height) {
    return kBmpHeaderSize + rowStride(width, 24) * static_cast<size_t>(height);
}

std::string encodeBmp(const RgbImage& image) {
    const size_t stride = rowStride(image.width, 24);
    const size_t pixelBytes = stride * static_cast<size_t>(image.height);
    std::string out(kBmpHeaderSize + pixelBytes, '\0');
    out[0] = 'B';
    out[1] = 'M';
    putLe(out, 2, static_cast<std::uint32_t>(out.size()), 4);
    putLe(out, 10, static_cast<std::uint32_t>(kBmpHeaderSize), 4);
    putLe(out, 14, 40, 4);
    putLe(out, 18, static_cast<std::uint32_t>(image.width), 4);
    putLe(out, 22, static_cast<std::uint32_t>(image.height), 4);
    putLe(out, 26, 1, 2);   // planes
    putLe(out, 28, 24, 2);  // bits per pixel
    putLe(out, 30, kBiRgb, 4);
    putLe(out, 34, static_cast<std::uint32_t>(pixelBytes), 4);
    putLe(out, 38, 3780, 4);  // 96 dots per inch
    putLe(out, 42, 3780, 4);
    for (int y = 0; y < image.height; ++y) {
        char* row = out.data() + kBmpHeaderSize + static_cast<size_t>(image.height - 1 - y) * stride;
        const std::uint8_t* src = image.pixel(0, y);
        for (int x = 0; x < image.width; ++x, src += 3, row += 3) {
            row[0] = static_cast<char>(src[2]);
            row[1] = static_cast<char>(src[1]);
            row[2] = static_cast<char>(src[0]);
        }
    }
    return out;
}

std::optional<RgbImage> decodeBmp(std::string_view file) {
    if (file.size() < kBmpHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
    const std::uint32_t pixelOffset = getLe(file, 10, 4);
    const std::uint32_t infoSize = getLe(file, 14, 4);
    if (infoSize < 40 || infoSize > file.size() - 14) return std::nullopt;
    const auto width = static_cast<std::int32_t>(getLe(file, 18, 4));
    const auto signedHeight = static_cast<std::int32_t>(getLe(file, 22, 4));
    const std::uint32_t planes = getLe(file, 26, 2);
    const std::uint32_t bits = getLe(file, 28, 2);
    const std::uint32_t compression = getLe(file, 30, 4);
    if (planes != 1 || (bits != 24 && bits != 32)) return std::nullopt;
    if (compression != kBiRgb && !(compression == kBiBitfields && bits == 32 && standardMasks(file, infoSize)))
        return std::nullopt;
    const bool topDown = signedHeight < 0;
    // INT32_MIN has no positive counterpart; it is far beyond the limit anyway.
    if (signedHeight == INT32_MIN) return std::nullopt;
    const int height = topDown ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0 || width > limits::kBmpSide || height > limits::kBmpSide) return std::nullopt;

    const size_t stride = rowStride(width, static_cast<int>(bits));
    const size_t pixelBytes = stride * static_cast<size_t>(height);
    if (pixelOffset < 14 + infoSize || pixelOffset > file.size() || file.size() - pixelOffset < pixelBytes)
        return std::nullopt;

    RgbImage image(width, height);
    const size_t step = bits / 8;
    for (int y = 0; y < height; ++y) {
        const size_t fileRow = topDown ? static_cast<size_t>(y) : static_cast<size_t>(height - 1 - y);
        const char* src = file.data() + pixelOffset + fileRow * stride;
        std::uint8_t* dst = image.pixel(0, y);
        for (int x = 0; x < width; ++x, src += step, dst += 3) {
            dst[0] = static_cast<std::uint8_t>(src[2]);
            dst[1] = static_cast<std::uint8_t>(src[1]);
            dst[2] = static_cast<std::uint8_t>(src[0]);
        }
    }
    return image;
}

}  // namespace vusk::platform
