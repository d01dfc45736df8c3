#pragma once
// The camera form's plain data. Unlike a box that only answers, the form runs
// while it is open: its view shows the live picture, the "设备" menu, the
// progress lines and the cut picture, and hands every event of the form to
// the controller (the form's logic, in the business folder), which decides
// what it means and when the form ends. Texts are GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rgb_image.h"
#include "ui/camera_source.h"
#include "ui/modal_result.h"

namespace vusk::ui {

// What the controller needs of the view while one of its events runs.
class VideoFormView {
public:
    virtual ~VideoFormView() = default;
    // The progress lines or the cut picture changed: show them now and let
    // pending window messages run.
    virtual void refresh() = 0;
};

class VideoFormController {
public:
    virtual ~VideoFormController() = default;

    // The camera the form previews, and its devices as the form enumerated
    // them: menu item i has the caption deviceNames()[i] and the tag i.
    virtual CameraSource& camera() = 0;
    virtual const std::vector<std::string>& deviceNames() const = 0;

    // Events of the form. The view calls FormShow once shown, Timer1Timer once
    // when timerInterval() has passed after it (while timerEnabled()),
    // SelectDevice for a menu item, SnapShotClick for the press of "认证", and
    // FormCloseQuery before the form closes, whatever closes it.
    virtual void FormShow() = 0;
    virtual void Timer1Timer() = 0;
    virtual void SelectDevice(int tag) = 0;
    virtual void SnapShotClick() = 0;
    virtual void FormCloseQuery() = 0;

    virtual bool timerEnabled() const = 0;
    virtual int timerInterval() const = 0;  // milliseconds

    // What the form shows: the lines of M_info, the cut picture of Image1.
    virtual const std::vector<std::string>& infoLines() const = 0;
    virtual const std::optional<platform::RgbImage>& picture() const = 0;
    // Not None once an event has decided how the form ends; the view then
    // closes it.
    virtual ModalResult modalResult() const = 0;

    // The view to refresh during events; nullptr when none is shown.
    virtual void setView(VideoFormView* view) = 0;
};

struct VideoFormRequest {
    static constexpr std::string_view kKind = "camera";  // its kind in scripts and records
    VideoFormController* form = nullptr;  // the logic the view drives; null in a record
    std::vector<std::string> devices;     // the device menu
    std::vector<std::string> progress;    // in a record: the progress lines as the form closed
};

}  // namespace vusk::ui
