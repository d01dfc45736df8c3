#include "identification/face_checks.h"

#include "identification/face_auth.h"
#include "identification/json_post.h"
#include "identification/video_form.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

class UnavailableFaceChecks : public FaceChecks {
public:
    CameraCheckOutcome cameraCheck(ui::Operator&, const std::string&, const std::string&) override { return {}; }
    int queryFaceAuthResult(const messages::TJ1OutBean&, int) override { return -1; }
    void sendFaceAuthRequest(const messages::TJ1OutBean&) override {}
};

class InstalledFaceChecks : public FaceChecks {
public:
    InstalledFaceChecks(std::function<ui::Operator&()> operatorUi, std::function<ui::CameraSource&()> camera)
        : operatorUi_(std::move(operatorUi)), camera_(std::move(camera)) {}

    CameraCheckOutcome cameraCheck(ui::Operator& op, const std::string& psnName, const std::string& certNo) override {
        TVideoForm form(op, camera_(), postJsonOverHttp());
        form.psnName = psnName;
        form.certNo = certNo;
        op.videoForm(form);
        return {form.success, form.failMsg};
    }
    int queryFaceAuthResult(const messages::TJ1OutBean& reply, int type) override {
        return QueryFaceAuthResult(reply, type, operatorUi_(), postJsonOverHttp());
    }
    void sendFaceAuthRequest(const messages::TJ1OutBean& reply) override {
        SendFaceAuthRequest(reply, operatorUi_(), postJsonOverHttp());
    }

private:
    std::function<ui::Operator&()> operatorUi_;
    std::function<ui::CameraSource&()> camera_;
};

}  // namespace

std::unique_ptr<FaceChecks> makeUnavailableFaceChecks() { return std::make_unique<UnavailableFaceChecks>(); }

std::unique_ptr<FaceChecks> makeFaceChecks(std::function<ui::Operator&()> operatorUi,
                                           std::function<ui::CameraSource&()> camera) {
    return std::make_unique<InstalledFaceChecks>(std::move(operatorUi), std::move(camera));
}

}  // namespace vusk::identification
