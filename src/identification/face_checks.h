#pragma once
// The camera and remote face checks that a J1 or J21 read runs when the
// settings switch them on. The identity handlers see only this interface;
// the composition root supplies the real checks.
#include <functional>
#include <memory>
#include <string>

#include "messages/records.h"

namespace vusk::ui {
class CameraSource;
class Operator;
}  // namespace vusk::ui

namespace vusk::identification {

struct CameraCheckOutcome {
    bool passed = false;
    std::string failMsg;  // GBK text for the "认证失败" box
};

class FaceChecks {
public:
    virtual ~FaceChecks() = default;
    // The camera form (TVideoForm) for one person, shown modally through the operator.
    virtual CameraCheckOutcome cameraCheck(ui::Operator& op, const std::string& psnName, const std::string& certNo) = 0;
    // The remote check's operations on the J1 reply bean: 1 passed, 0 pending, -1 failed.
    virtual int queryFaceAuthResult(const messages::TJ1OutBean& reply, int type) = 0;
    virtual void sendFaceAuthRequest(const messages::TJ1OutBean& reply) = 0;
};

// Until the real checks are installed: a check that is switched on counts as
// not passed (camera: passed = false; remote: every query answers -1).
std::unique_ptr<FaceChecks> makeUnavailableFaceChecks();

// The real checks: the camera form TVideoForm on the process's camera, and
// SendFaceAuthRequest / QueryFaceAuthResult posting over HTTP, their boxes
// shown by the operator of the moment.
std::unique_ptr<FaceChecks> makeFaceChecks(std::function<ui::Operator&()> operatorUi,
                                           std::function<ui::CameraSource&()> camera);

}  // namespace vusk::identification
