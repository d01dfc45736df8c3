// What loading and unloading the shared library start and stop, in this
// order at load and the reverse at unload.
#include "backend/log4me.h"
#include "backend/sm_crypto.h"
#include "core/settings.h"
#include "report/qt/qt_report_renderer.h"
#include "report/renderer.h"
#include "ui/camera_source.h"
#include "ui/current_operator.h"
#include "ui/qt/qt_camera.h"
#include "ui/qt/qt_operator.h"

namespace {

struct LibraryLifetime {
    LibraryLifetime() {
        vusk::backend::Log4meStartup();
        vusk::core::setSettingsFileReporter(&vusk::backend::LogError);
        vusk::backend::LoadSmCrypto();
        vusk::ui::setDefaultOperatorFactory(&vusk::ui::makeQtOperator);
        vusk::ui::setDefaultCameraFactory(&vusk::ui::makeQtCamera);
        vusk::report::setRendererFactory(&vusk::report::makeQtReportRenderer);
    }
    ~LibraryLifetime() {
        vusk::backend::UnloadSmCrypto();
        vusk::backend::Log4meShutdown();
    }
};

const LibraryLifetime lifetime;

}  // namespace
