#pragma once
// A picture as 24-bit RGB: rows top to bottom, three bytes per pixel (red,
// green, blue), no padding between rows. The frame type of the cameras and the
// picture type of the BMP codec.
#include <cstdint>
#include <vector>

namespace vusk::platform {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // width * height * 3 bytes

    RgbImage() = default;
    // A black picture of that size.
    RgbImage(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w) * static_cast<size_t>(h) * 3) {}

    bool empty() const { return width <= 0 || height <= 0; }
    std::uint8_t* pixel(int x, int y) { return rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3; }
    const std::uint8_t* pixel(int x, int y) const {
        return rgb.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    }
    bool operator==(const RgbImage&) const = default;
};

}  // namespace vusk::platform
