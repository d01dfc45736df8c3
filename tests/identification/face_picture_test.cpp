/*
 * Checks how a camera frame is cut to a 385 by 441 face picture and how that picture becomes
 * base64 text. The test frames encode each pixel's own position, so a cut pixel's colour tells
 * which frame pixel it came from, or that it lies beyond the frame.
 */
#include "identification/face_picture.h"

#include <gtest/gtest.h>

#include "backend/base64.h"
#include "platform/bmp.h"

namespace vusk::identification {
namespace {

// Every pixel tells where it stands: red = x, green = y (mod 256), blue 7.
platform::RgbImage positions(int width, int height) {
    platform::RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            // The non-zero blue keeps a frame pixel from passing as black, even where x and y are
            // both 0 modulo 256.
            p[2] = 7;
        }
    return image;
}

bool fromFrame(const platform::RgbImage& cut, int x, int y) {
    const std::uint8_t* p = cut.pixel(x, y);
    return p[0] == static_cast<std::uint8_t>(x + kFaceCutLeft) && p[1] == static_cast<std::uint8_t>(y + kFaceCutTop) &&
           p[2] == 7;
}

bool black(const platform::RgbImage& cut, int x, int y) {
    const std::uint8_t* p = cut.pixel(x, y);
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
}

TEST(FacePicture, CutIsClippedToTheFrameAndBlackOutside) {
    const struct {
        int width, height;
        int columns, rows;  // of the cut that come from the frame
    } cases[] = {
        {640, 480, 385, 441},
        {1280, 720, 385, 441},
        {320, 240, 90, 210},
        {615, 471, 385, 441},
        {614, 470, 384, 440},
        {200, 20, 0, 0},
        {0, 0, 0, 0},
    };
    // The counts follow from where the cut starts, 230 across and 30 down: a 320 by 240 frame
    // leaves 320 - 230 = 90 columns and 240 - 30 = 210 rows, and 615 by 471 is the smallest that
    // fills the cut.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const platform::RgbImage cut = cutFaceRegion(positions(c.width, c.height));
        ASSERT_EQ(cut.width, 385);
        ASSERT_EQ(cut.height, 441);
        for (int y : {0, c.rows - 1, c.rows, 440})
            for (int x : {0, c.columns - 1, c.columns, 384}) {
                // With no rows c.rows - 1 is -1, and with a full cut c.rows is 441; neither is a
                // row of the cut.
                if (x < 0 || y < 0 || x > 384 || y > 440) continue;
                const bool inside = x < c.columns && y < c.rows;
                EXPECT_TRUE(inside ? fromFrame(cut, x, y) : black(cut, x, y)) << x << "," << y;
            }
    }
}

TEST(FacePicture, PictureIsBase64OfTheBmpFile) {
    const platform::RgbImage cut = cutFaceRegion(positions(640, 480));
    const std::string base64 = facePictureBase64(cut);
    // Rows of 385 * 3 = 1155 bytes are padded to 1156; 441 of them plus 54 header bytes make
    // 509850.
    EXPECT_EQ(base64.size(), backend::Base64EncodedLength(509850));
    EXPECT_EQ(base64.find('\n'), std::string::npos);
    EXPECT_EQ(platform::decodeBmp(backend::DecodeBase64(base64)), cut);
}

}  // namespace
}  // namespace vusk::identification
