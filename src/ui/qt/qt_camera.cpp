/*
 * Keeps the newest camera picture ready for callers that poll for it. A connection on a video sink
 * stores each arriving frame in latest_, and latestFrame converts it only when asked. The sink is
 * the object's own or, during a preview, the widget's; setPreview moves the connection from one to
 * the other. Stopping drops the camera and the stored frame together, so a frame never outlasts
 * the camera it came from.
 */
#include "ui/qt/qt_camera.h"

#include <QCamera>
#include <QCameraFormat>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QVideoWidget>
#include <cstring>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

// The device's 640 x 480 format, preferring the highest frame rate; a null
// format (the device's own default) when it has none.
QCameraFormat preferredFormat(const QCameraDevice& device) {
    QCameraFormat best;
    for (const QCameraFormat& format : device.videoFormats()) {
        if (format.resolution() != QSize(640, 480)) continue;
        if (best.isNull() || format.maxFrameRate() > best.maxFrameRate()) best = format;
    }
    return best;
}

}  // namespace

platform::RgbImage rgbImageFromQImage(const QImage& image) {
    if (image.isNull()) return {};
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    platform::RgbImage out(rgb.width(), rgb.height());
    // QImage pads each scan line to a multiple of four bytes: 5 pixels fill 15 bytes of a 16-byte
    // line. Copying row by row leaves the padding out.
    const size_t rowBytes = static_cast<size_t>(rgb.width()) * 3;
    for (int y = 0; y < rgb.height(); ++y) std::memcpy(out.pixel(0, y), rgb.constScanLine(y), rowBytes);
    return out;
}

QtCamera::QtCamera() {
    ensureQtApplication();
    session_ = std::make_unique<QMediaCaptureSession>();
    ownSink_ = std::make_unique<QVideoSink>();
    session_->setVideoSink(ownSink_.get());
    takeFramesFrom(ownSink_.get());
}

QtCamera::~QtCamera() {
    // The handler captures this, and the sink may belong to a preview widget that lives on.
    QObject::disconnect(frames_);
    stop();
    session_.reset();  // before the sink it feeds
    ownSink_.reset();
}

std::vector<std::string> QtCamera::deviceNames() {
    devices_ = QMediaDevices::videoInputs();
    std::vector<std::string> names;
    names.reserve(static_cast<size_t>(devices_.size()));
    for (const QCameraDevice& device : devices_) names.push_back(toGbk(device.description()));
    return names;
}

bool QtCamera::start(int index) {
    stop();
    // A list already read is kept, so that index still means the position deviceNames reported.
    if (devices_.isEmpty()) devices_ = QMediaDevices::videoInputs();
    if (index < 0 || index >= devices_.size()) return false;
    const QCameraDevice& device = devices_[index];
    camera_ = std::make_unique<QCamera>(device);
    if (const QCameraFormat format = preferredFormat(device); !format.isNull()) camera_->setCameraFormat(format);
    session_->setCamera(camera_.get());
    camera_->start();
    return true;
}

std::optional<platform::RgbImage> QtCamera::latestFrame() {
    if (!camera_ || !latest_.isValid()) return std::nullopt;
    const platform::RgbImage frame = rgbImageFromQImage(latest_.toImage());
    if (frame.empty()) return std::nullopt;
    return frame;
}

bool QtCamera::waitForFrame(std::chrono::milliseconds timeout) {
    QElapsedTimer clock;
    clock.start();
    // processEvents delivers the frames, but also runs other handlers, which may call stop();
    // hence camera_ is tested on every turn. A timeout of 0 runs no events and only reports
    // whether a frame is there.
    while (camera_ && !latest_.isValid() && clock.elapsed() < timeout.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return camera_ && latest_.isValid();
}

void QtCamera::stop() {
    if (camera_) {
        camera_->stop();
        session_->setCamera(nullptr);
        camera_.reset();
    }
    // Otherwise waitForFrame would return at once after a restart, with the previous camera's
    // picture.
    latest_ = QVideoFrame();
}

void QtCamera::setPreview(QVideoWidget* widget) {
    preview_ = widget;
    if (widget != nullptr) {
        session_->setVideoOutput(widget);
        takeFramesFrom(widget->videoSink());
    } else {
        session_->setVideoSink(ownSink_.get());
        takeFramesFrom(ownSink_.get());
    }
}

void QtCamera::takeFramesFrom(QVideoSink* sink) {
    QObject::disconnect(frames_);
    // With the sink as context, the connection ends by itself when a preview widget takes its sink
    // down.
    frames_ = QObject::connect(sink, &QVideoSink::videoFrameChanged, sink,
                               [this](const QVideoFrame& frame) { latest_ = frame; });
}

std::unique_ptr<CameraSource> makeQtCamera() { return std::make_unique<QtCamera>(); }

}  // namespace vusk::ui
