#include "ui/camera_source.h"

#include <cstdlib>
#include <mutex>

#include "ui/still_camera.h"

namespace vusk::ui {
namespace {

// The process-wide choice of camera (see currentCamera).
struct CameraRegistry {
    std::mutex mutex;
    std::shared_ptr<CameraSource> testCamera;
    std::unique_ptr<StillCamera> pictureCamera;
    std::function<std::unique_ptr<CameraSource>()> defaultFactory;
    std::unique_ptr<CameraSource> defaultCamera;
    StillCamera noCamera{std::filesystem::path()};
};

CameraRegistry& registry() {
    static CameraRegistry instance;
    return instance;
}

}  // namespace

CameraSource& currentCamera() {
    CameraRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.testCamera) return *r.testCamera;

    const char* pictures = std::getenv("VUSK_CAMERA_PICTURES");
    if (pictures != nullptr && *pictures != '\0') {
        if (!r.pictureCamera || r.pictureCamera->folder() != pictures)
            r.pictureCamera = std::make_unique<StillCamera>(pictures);
        return *r.pictureCamera;
    }

    if (!r.defaultCamera && r.defaultFactory) r.defaultCamera = r.defaultFactory();
    if (r.defaultCamera) return *r.defaultCamera;
    return r.noCamera;
}

void setCameraForTesting(std::shared_ptr<CameraSource> camera) {
    CameraRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.testCamera = std::move(camera);
}

void setDefaultCameraFactory(std::function<std::unique_ptr<CameraSource>()> factory) {
    CameraRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.defaultFactory = std::move(factory);
    r.defaultCamera.reset();
}

}  // namespace vusk::ui
