/*
 * Binds the selection rules of ProcessChoice to cameras; the public functions only forward to one
 * shared instance, built on first use.
 */
#include "ui/camera_source.h"

#include "ui/process_choice.h"
#include "ui/still_camera.h"

namespace vusk::ui {
namespace {

ProcessChoice<CameraSource>& choice() {
    // The last argument is the fallback, a StillCamera over an empty path, so current() has
    // something to return before a default factory is installed.
    static ProcessChoice<CameraSource> instance(
        "VUSK_CAMERA_PICTURES", [](const std::string& folder) { return std::make_unique<StillCamera>(folder); },
        std::make_unique<StillCamera>(std::filesystem::path()));
    return instance;
}

}  // namespace

CameraSource& currentCamera() { return choice().current(); }

void setCameraForTesting(std::shared_ptr<CameraSource> camera) { choice().setForTesting(std::move(camera)); }

void setDefaultCameraFactory(std::function<std::unique_ptr<CameraSource>()> factory) {
    choice().setDefaultFactory(std::move(factory));
}

}  // namespace vusk::ui
