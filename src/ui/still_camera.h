#pragma once
// A camera made of pictures: one device per "*.bmp" file of a folder (any
// letter case of the extension), sorted by file name, named by the file name
// without its extension; every frame of a device is its picture. A file that
// is no readable BMP still makes a device, one that gives no frame. Serves
// unattended runs and tests, where no video device exists.
#include <filesystem>
#include <optional>

#include "ui/camera_source.h"

namespace vusk::ui {

class StillCamera final : public CameraSource {
public:
    // A folder that does not exist offers no device.
    explicit StillCamera(std::filesystem::path folder);

    std::vector<std::string> deviceNames() override;
    bool start(int index) override;
    std::optional<platform::RgbImage> latestFrame() override;
    void stop() override;

private:
    std::vector<std::filesystem::path> pictures() const;

    std::filesystem::path folder_;
    std::vector<std::filesystem::path> devices_;  // as last enumerated
    bool running_ = false;
    std::optional<platform::RgbImage> frame_;
};

}  // namespace vusk::ui
