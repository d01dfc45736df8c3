#include "ui/qt/qt_application.h"

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/error.h"

namespace vusk::ui {
namespace {

bool hasDisplay() {
#if defined(__linux__)
    // Without one Qt aborts the whole process, which would take the host down.
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

// Made only to draw, on the offscreen platform, for want of a display.
bool drawingOnly = false;

// Never destroyed: at exit Qt's own globals go first, and a QApplication
// deleted after them crashes. The static keeps it reachable for the process.
void makeOwnApplication(bool offscreen) {
#if VUSK_WITH_WEBENGINE
    // The claim page's embedded browser shares OpenGL contexts with the
    // widgets; Qt wants that said before the application object exists. (A
    // host's own application without it still gets the browser, with a warning.)
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
    // QApplication keeps references to argc and argv for its whole life.
    static char programName[] = "vusk";
    static char platformOption[] = "-platform";
    static char offscreenPlatform[] = "offscreen";
    static char* argv[] = {programName, platformOption, offscreenPlatform, nullptr};
    static int argc = offscreen ? 3 : 1;
    static QApplication* const ownApplication = std::make_unique<QApplication>(argc, argv).release();
    (void)ownApplication;
    drawingOnly = offscreen;
}

}  // namespace

void ensureQtApplication() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (qobject_cast<QApplication*>(existing) == nullptr) {
            throw Error("the host's Qt application cannot show widgets");
        }
        // An application made on the offscreen platform would hide every dialog.
        if (drawingOnly) throw Error("no display for the operator's dialogs");
        return;
    }
    if (!hasDisplay()) throw Error("no display for the operator's dialogs");
    makeOwnApplication(false);
}

void ensureQtApplicationForDrawing() {
    if (QCoreApplication* existing = QCoreApplication::instance()) {
        if (qobject_cast<QGuiApplication*>(existing) == nullptr) throw Error("the host's Qt application cannot draw");
        return;
    }
    makeOwnApplication(!hasDisplay());
}

}  // namespace vusk::ui
