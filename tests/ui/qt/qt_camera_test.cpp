/*
 * Checks that a camera without devices answers at once, and that images of several pixel formats
 * become plain RGB bytes. The conversion cases each compare the size and one chosen pixel of the
 * result.
 */
#include "ui/qt/qt_camera.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

namespace vusk::ui {
namespace {

// No video device exists on the test machines: the camera offers none and
// every call still answers at once.
TEST(QtCamera, WithoutDevicesOffersNoneAndGivesNoFrame) {
    QtCamera camera;
    EXPECT_TRUE(camera.deviceNames().empty());
    EXPECT_FALSE(camera.start(0));
    EXPECT_FALSE(camera.start(-1));
    EXPECT_FALSE(camera.latestFrame());
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(camera.waitForFrame(std::chrono::milliseconds(2000)));
    // The wait asked for 2000 ms, so a camera that sat out its timeout would clearly miss this
    // limit.
    EXPECT_LT(clock.elapsed(), 500) << "nothing runs, nothing to wait for";
    // Stopping is allowed when nothing runs, and more than once.
    camera.stop();
    camera.stop();
}

TEST(QtCamera, FramesOfAnyPixelFormatBecomeRgb24) {
    QImage argb(3, 2, QImage::Format_ARGB32);
    // The half-transparent alpha must be dropped and not blended in: the expected pixel is still
    // 10, 20, 30.
    argb.fill(QColor(10, 20, 30, 128));
    argb.setPixelColor(2, 1, QColor(200, 100, 50));
    QImage gray(5, 1, QImage::Format_Grayscale8);  // rows padded to 8 bytes
    gray.fill(QColor(90, 90, 90));
    QImage rgb565(2, 2, QImage::Format_RGB16);
    rgb565.fill(QColor(255, 0, 0));

    const struct {
        const char* name;
        QImage image;
        int x, y;
        std::uint8_t r, g, b;
    } cases[] = {
        {"ARGB32", argb, 0, 0, 10, 20, 30},
        {"ARGB32 corner", argb, 2, 1, 200, 100, 50},
        {"Grayscale8", gray, 4, 0, 90, 90, 90},
        {"RGB16", rgb565, 1, 1, 255, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::RgbImage frame = rgbImageFromQImage(c.image);
        ASSERT_EQ(frame.width, c.image.width());
        ASSERT_EQ(frame.height, c.image.height());
        // Rows must be packed without padding. The gray image has 5 pixels, so 15 bytes are
        // expected, whereas a QImage row of that width in 24-bit RGB takes 16.
        ASSERT_EQ(frame.rgb.size(), static_cast<size_t>(frame.width * frame.height * 3));
        const std::uint8_t* p = frame.pixel(c.x, c.y);
        EXPECT_EQ(p[0], c.r);
        EXPECT_EQ(p[1], c.g);
        EXPECT_EQ(p[2], c.b);
    }
    EXPECT_TRUE(rgbImageFromQImage(QImage()).empty());
}

}  // namespace
}  // namespace vusk::ui
