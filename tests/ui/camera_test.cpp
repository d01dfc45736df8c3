/*
 * Checks how a folder of picture files is offered as camera devices, and which camera
 * currentCamera() hands out. The fixture gives each test a temporary folder, and its TearDown
 * undoes the process-wide choices: the camera set for testing, the default factory and the
 * VUSK_CAMERA_PICTURES variable. The still camera tests write encoded BMP files and compare the
 * frames read back with the images they were made from. The last test adds one source after
 * another, each outranking those set before it.
 */
#include "ui/camera_source.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/bmp.h"
#include "platform/encoding.h"
#include "support/temp_root.h"
#include "ui/still_camera.h"

namespace vusk::ui {
namespace {

platform::RgbImage filled(int width, int height, std::uint8_t red) {
    platform::RgbImage image(width, height);
    // Steps three bytes at a time, so only the first byte of each pixel is set; 4 x 3 pixels take
    // 12 writes in 36 bytes.
    for (size_t i = 0; i < image.rgb.size(); i += 3) image.rgb[i] = red;
    return image;
}

class Camera : public ::testing::Test {
protected:
    void TearDown() override {
        setCameraForTesting(nullptr);
        setDefaultCameraFactory({});
        unsetenv("VUSK_CAMERA_PICTURES");
    }
    std::filesystem::path folder(const std::string& name) {
        const auto path = root_.native(name);
        std::filesystem::create_directories(path);
        return path;
    }
    vusk::test::TempRoot root_;
};

TEST_F(Camera, StillCameraOffersOneDevicePerPictureFile) {
    const auto pictures = folder("pictures");
    const std::string good = platform::encodeBmp(filled(4, 3, 200));
    vusk::test::writeFile(pictures / "b_front.bmp", good);
    vusk::test::writeFile(pictures / "a_desk.BMP", platform::encodeBmp(filled(2, 2, 10)));
    // One byte short of a whole BMP: the file is still listed as a device but yields no frame.
    vusk::test::writeFile(pictures / "c_broken.bmp", good.substr(0, good.size() - 1));
    vusk::test::writeFile(pictures / "d_text.bmp", "no picture");
    vusk::test::writeFile(pictures / "notes.txt", good);
    vusk::test::writeFile(pictures / "\xe6\x91\x84\xe5\x83\x8f.bmp", good);  // 摄像, a UTF-8 file name
    std::filesystem::create_directories(pictures / "e_folder.bmp");

    StillCamera camera(pictures);
    // Names come sorted and without their extension, which is matched in either case. The text
    // file and the folder are left out, and the UTF-8 file name is returned in GBK. A position in
    // this list is the index that start() takes.
    EXPECT_EQ(camera.deviceNames(), (std::vector<std::string>{"a_desk", "b_front", "c_broken", "d_text",
                                                              platform::utf8ToGbk("\xe6\x91\x84\xe5\x83\x8f")}));
    EXPECT_FALSE(camera.latestFrame()) << "nothing runs before start";

    ASSERT_TRUE(camera.start(1));
    EXPECT_EQ(camera.latestFrame(), filled(4, 3, 200));
    EXPECT_TRUE(camera.waitForFrame(std::chrono::milliseconds(0)));
    ASSERT_TRUE(camera.start(0));
    EXPECT_EQ(camera.latestFrame(), filled(2, 2, 10));
    // Devices 2 and 3 are c_broken and d_text. Starting them succeeds, so a caller learns of a bad
    // picture only from the absent frame.
    for (int broken : {2, 3}) {
        ASSERT_TRUE(camera.start(broken)) << "a device that gives no frame";
        EXPECT_FALSE(camera.latestFrame());
    }
    // Five devices are listed, so 5 is the first index past the end.
    EXPECT_FALSE(camera.start(5));
    EXPECT_FALSE(camera.start(-1));
    EXPECT_FALSE(camera.latestFrame()) << "a failed start leaves nothing running";
    ASSERT_TRUE(camera.start(0));
    camera.stop();
    EXPECT_FALSE(camera.latestFrame());
}

TEST_F(Camera, MissingOrEmptyFolderOffersNoDevice) {
    StillCamera missing(root_.native("nowhere"));
    EXPECT_TRUE(missing.deviceNames().empty());
    EXPECT_FALSE(missing.start(0));
    StillCamera empty(folder("empty"));
    EXPECT_TRUE(empty.deviceNames().empty());
}

// Stands in for the Qt camera of the composition root.
class OneDeviceCamera : public CameraSource {
public:
    std::vector<std::string> deviceNames() override { return {"default"}; }
    bool start(int index) override { return index == 0; }
    std::optional<platform::RgbImage> latestFrame() override { return std::nullopt; }
    void stop() override {}
};

TEST_F(Camera, ChoiceOrderIsTestThenPicturesThenDefault) {
    EXPECT_TRUE(currentCamera().deviceNames().empty()) << "no factory: no device";

    setDefaultCameraFactory([] { return std::make_unique<OneDeviceCamera>(); });
    EXPECT_EQ(currentCamera().deviceNames(), std::vector<std::string>{"default"});

    const auto pictures = folder("pictures");
    vusk::test::writeFile(pictures / "desk.bmp", platform::encodeBmp(filled(1, 1, 1)));
    setenv("VUSK_CAMERA_PICTURES", pictures.c_str(), 1);
    EXPECT_EQ(currentCamera().deviceNames(), std::vector<std::string>{"desk"});
    // The default factory is still set here, yet no device is offered: naming a folder is enough
    // to outrank the default, even when that folder does not exist.
    setenv("VUSK_CAMERA_PICTURES", root_.native("nowhere").c_str(), 1);
    EXPECT_TRUE(currentCamera().deviceNames().empty()) << "a changed folder is read afresh";

    auto mine = std::make_shared<OneDeviceCamera>();
    setCameraForTesting(mine);
    // The variable and the factory are both still set, so the camera set for testing beats them.
    // Comparing addresses shows that this very object is handed out.
    EXPECT_EQ(&currentCamera(), mine.get());
}

}  // namespace
}  // namespace vusk::ui
