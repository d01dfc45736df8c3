#pragma once
// The Windows bitmap file format, as far as the camera form, the still
// cameras and the simulator need it.
#include <optional>
#include <string>
#include <string_view>

#include "platform/rgb_image.h"

namespace vusk::platform {

inline constexpr size_t kBmpHeaderSize = 14 + 40;  // file header and BITMAPINFOHEADER

// A 24-bit, bottom-up, uncompressed BMP with a BITMAPINFOHEADER; rows padded
// to four bytes. 385 x 441 pixels give 509,850 bytes.
std::string encodeBmp(const RgbImage& image);
// Size in bytes of encodeBmp's file for a picture of that size.
size_t bmpFileSize(int width, int height);

// Reads an uncompressed BMP of 24 or 32 bits per pixel (the fourth byte of a
// 32-bit pixel is dropped), bottom-up or top-down, with any info header of at
// least 40 bytes; BI_BITFIELDS only with the standard masks. Anything else,
// a truncated file or a side above limits::kBmpSide gives nullopt.
std::optional<RgbImage> decodeBmp(std::string_view file);

}  // namespace vusk::platform
