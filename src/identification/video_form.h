#pragma once
// TVideoForm: the camera check. The form previews the workstation camera; on
// the operator's press it cuts the face region out of the latest frame and
// posts it with the person's identity to the face-detection service. A
// mismatch still passes when the operator records a reason (TF_reason).
//
// Made for one check: construct (FormCreate), set psnName and certNo, show it
// through the operator, then read success and failMsg.
#include <optional>
#include <string>
#include <vector>

#include "identification/json_post.h"
#include "ui/camera_source.h"
#include "ui/operator.h"
#include "ui/video_form.h"

namespace vusk::identification {

class TVideoForm final : public ui::VideoFormController {
public:
    // Runs FormCreate.
    TVideoForm(ui::Operator& op, ui::CameraSource& camera, JsonPost post);
    // Stops the camera, however the form ended.
    ~TVideoForm() override;
    TVideoForm(const TVideoForm&) = delete;
    TVideoForm& operator=(const TVideoForm&) = delete;

    std::string orgId;    // [医保电子凭证] 机构ID of the settings file
    std::string faceUrl;  // the face-detection address
    std::string psnName;
    std::string certNo;
    std::string failMsg;  // shown when the check did not pass
    bool success = false;

    // Resets the fields, enumerates the devices, LoadSettings.
    void FormCreate();
    // Reads orgId and faceUrl from the settings file; writes nothing.
    void LoadSettings();
    void FormShow() override;      // switches the timer on
    void Timer1Timer() override;   // once: the timer off, then Button1Click
    void Button1Click();           // starts device 0
    void SelectDevice(int tag) override;
    // The press of "认证"; see the implementation for its steps.
    void SnapShotClick() override;
    void FormCloseQuery() override;  // stops the camera; closing is always allowed

    ui::CameraSource& camera() override { return camera_; }
    const std::vector<std::string>& deviceNames() const override { return devices_; }
    bool timerEnabled() const override { return timerEnabled_; }
    int timerInterval() const override { return 500; }
    const std::vector<std::string>& infoLines() const override { return info_; }
    const std::optional<platform::RgbImage>& picture() const override { return picture_; }
    ui::ModalResult modalResult() const override { return modalResult_; }
    void setView(ui::VideoFormView* view) override { view_ = view; }

private:
    void addInfo(const std::string& line);
    void refresh();
    // The face-detection post; the answer text, or the error's text when
    // anything fails on the way.
    std::string postDetection(const platform::RgbImage& picture);

    ui::Operator& op_;
    ui::CameraSource& camera_;
    JsonPost post_;
    ui::VideoFormView* view_ = nullptr;
    std::vector<std::string> devices_;
    std::vector<std::string> info_;
    std::optional<platform::RgbImage> picture_;
    bool timerEnabled_ = false;
    ui::ModalResult modalResult_ = ui::ModalResult::None;
};

}  // namespace vusk::identification
