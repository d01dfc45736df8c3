#include "identification/video_form.h"

#include <exception>

#include "core/helpers.h"
#include "core/settings.h"
#include "identification/face_picture.h"
#include "identification/face_requests.h"
#include "identification/reason_form.h"
#include "platform/encoding.h"
#include "platform/ini_file.h"

namespace vusk::identification {

TVideoForm::TVideoForm(ui::Operator& op, ui::CameraSource& camera, JsonPost post)
    : op_(op), camera_(camera), post_(std::move(post)) {
    FormCreate();
}

TVideoForm::~TVideoForm() {
    try {
        camera_.stop();
    } catch (...) {  // a destructor must not throw; the camera is gone either way
    }
}

void TVideoForm::FormCreate() {
    psnName.clear();
    success = false;
    failMsg = VUSK_GBK("用户放弃认证");
    devices_ = camera_.deviceNames();
    LoadSettings();
}

void TVideoForm::LoadSettings() {
    const platform::IniFile ini(core::GetSystemDir() + "\\vusk.ini");
    orgId = ini.readString(VUSK_GBK("医保电子凭证"), VUSK_GBK("机构ID"));
    faceUrl = faceDetectionAddress(
        ini.readString(VUSK_GBK("医保读卡"), VUSK_GBK("人脸实名认证查询地址"), core::TSettings().FaceQueryAddress));
}

void TVideoForm::FormShow() { timerEnabled_ = true; }

void TVideoForm::Timer1Timer() {
    timerEnabled_ = false;
    Button1Click();
}

void TVideoForm::Button1Click() { camera_.start(0); }

void TVideoForm::SelectDevice(int tag) { camera_.start(tag); }

void TVideoForm::FormCloseQuery() {
    timerEnabled_ = false;
    camera_.stop();
}

void TVideoForm::addInfo(const std::string& line) {
    info_.push_back(line);
    refresh();
}

void TVideoForm::refresh() {
    if (view_ != nullptr) view_->refresh();
}

std::string TVideoForm::postDetection(const platform::RgbImage& picture) {
    try {
        addInfo(VUSK_GBK("3、图像转换"));
        const std::string base64 = facePictureBase64(picture);
        addInfo(VUSK_GBK("4、认证请求"));
        const std::string body = faceDetectionBody(orgId, certNo, psnName, base64);
        std::string answer;
        const auto busy = op_.busyCursor();
        post_(faceUrl, body, answer);  // the answer decides, not the flag
        return answer;
    } catch (const std::exception& e) {
        return e.what();
    }
}

// 1. The latest frame; without one the operator is told and the form stays open.
// 2. Its face region becomes the picture. 3. The picture as Base64 of a BMP.
// 4. The post. 5. An answer without an integer code: its text is shown and the
// form closes not passed. Code 0 passes; any other code asks for a reason, and
// a recorded reason passes too; otherwise the decoded message is the failure text.
void TVideoForm::SnapShotClick() {
    info_.clear();
    addInfo(VUSK_GBK("1、获取图像"));
    const std::optional<platform::RgbImage> frame = camera_.latestFrame();
    if (!frame) {
        op_.messageBox(VUSK_GBK("未获取到摄像头图像"), VUSK_GBK("认证失败"), ui::Buttons::Ok, ui::Icon::Error);
        return;
    }
    picture_ = cutFaceRegion(*frame);
    refresh();
    addInfo(VUSK_GBK("2、读卡扫码"));

    const std::string answer = postDetection(*picture_);
    const FaceDetectionAnswer reading = readFaceDetectionAnswer(answer);
    if (!reading.hasVerdict) {
        op_.messageBox(faceBoxText(answer), VUSK_GBK("认证失败"), ui::Buttons::Ok, ui::Icon::Error);
        modalResult_ = ui::ModalResult::Cancel;
        return;
    }
    if (reading.code == 0) {
        op_.messageBox(VUSK_GBK("实名认证成功完成！"), VUSK_GBK("认证成功"), ui::Buttons::Ok, ui::Icon::Information);
        addInfo(VUSK_GBK("5、认证完成"));
        success = true;
        modalResult_ = ui::ModalResult::Ok;
        return;
    }

    TF_reason reason(op_, post_);
    reason.DetectionId = reading.detectionId;
    reason.FaceUrl = faceUrl;
    if (op_.reasonDialog(reason) == ui::ModalResult::Ok) {
        success = true;
        modalResult_ = ui::ModalResult::Ok;
        return;
    }
    failMsg = faceBoxText(reading.message);
    addInfo(VUSK_GBK("5、认证失败"));
    success = false;
    modalResult_ = ui::ModalResult::Cancel;
}

}  // namespace vusk::identification
