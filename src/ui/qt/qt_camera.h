#pragma once
// The workstation's cameras through Qt 6 Multimedia: the video inputs Qt
// finds, one QCamera in a capture session, its frames taken from the
// session's video sink (the preview widget's sink while a view shows it).
// 640 x 480 is asked for when the device offers it.
#include <QCameraDevice>
#include <QImage>
#include <QList>
#include <QMediaCaptureSession>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <memory>

#include "ui/camera_source.h"

class QCamera;
class QVideoWidget;

namespace vusk::ui {

class QtCamera final : public CameraSource {
public:
    QtCamera();
    ~QtCamera() override;
    QtCamera(const QtCamera&) = delete;
    QtCamera& operator=(const QtCamera&) = delete;

    std::vector<std::string> deviceNames() override;
    bool start(int index) override;
    std::optional<platform::RgbImage> latestFrame() override;
    // Runs the event loop until the first frame comes or the time is up.
    bool waitForFrame(std::chrono::milliseconds timeout) override;
    void stop() override;

    // Shows the live picture in `widget`, or in nothing (nullptr).
    void setPreview(QVideoWidget* widget);

private:
    void takeFramesFrom(QVideoSink* sink);

    QList<QCameraDevice> devices_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> ownSink_;
    QPointer<QVideoWidget> preview_;
    QMetaObject::Connection frames_;
    QVideoFrame latest_;
};

// A picture of any size and pixel format as RGB24.
platform::RgbImage rgbImageFromQImage(const QImage& image);

// For setDefaultCameraFactory.
std::unique_ptr<CameraSource> makeQtCamera();

}  // namespace vusk::ui
