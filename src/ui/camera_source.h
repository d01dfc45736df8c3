#pragma once
// The workstation's cameras as the camera form needs them: the video input
// devices by name, one running at a time, and its latest frame.
//
// Device names are GBK. Every call comes on the host's thread.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/rgb_image.h"

namespace vusk::ui {

class CameraSource {
public:
    virtual ~CameraSource() = default;

    // The video input devices in enumeration order; a device's index here is
    // the one start() takes.
    virtual std::vector<std::string> deviceNames() = 0;
    // Stops the running device, then starts device `index` (of the last
    // enumeration). False when `index` is out of range: nothing runs then.
    virtual bool start(int index) = 0;
    // The running device's latest frame, RGB24 at its full size; nullopt when
    // nothing runs or no frame has come yet.
    virtual std::optional<platform::RgbImage> latestFrame() = 0;
    // Waits up to `timeout` for the running device's first frame; true when
    // there is one. A screen view has its timer instead; unattended runs use this.
    virtual bool waitForFrame(std::chrono::milliseconds timeout) {
        (void)timeout;
        return latestFrame().has_value();
    }
    // No device stays in use afterwards. Stopping twice is harmless.
    virtual void stop() = 0;
};

// The process-wide camera, chosen like the operator: one set by a test; else
// a still camera over the folder named by VUSK_CAMERA_PICTURES (when set and
// not empty; a missing or empty folder offers no device); else the one the
// default factory makes (the composition root installs the Qt camera); else a
// camera without devices. A changed VUSK_CAMERA_PICTURES is read afresh.
CameraSource& currentCamera();

// An empty pointer removes the test's camera.
void setCameraForTesting(std::shared_ptr<CameraSource> camera);

void setDefaultCameraFactory(std::function<std::unique_ptr<CameraSource>()> factory);

}  // namespace vusk::ui
