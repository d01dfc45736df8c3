#include "identification/face_check_steps.h"

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/sleep.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

void markFaceCheckFailed(std::string& reply) { reply = platform::gbk::replaceAll(reply, "<ErrCode>0", "<ErrCode>1"); }

void remoteCheck(const messages::TJ1OutBean& replyBean, std::string& reply, FaceChecks& checks, ui::Operator& op) {
    if (checks.queryFaceAuthResult(replyBean, 2) == 1) return;
    checks.sendFaceAuthRequest(replyBean);
    int result = 0;
    for (int poll = 0; poll < kFacePolls && result == 0; ++poll) {
        result = checks.queryFaceAuthResult(replyBean, 1);
        if (result == 0) platform::sleepMilliseconds(kFacePollWaitMs);
    }
    if (result == 1) {
        op.messageBox(VUSK_GBK("实名认证成功"), VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    op.messageBox(VUSK_GBK("实名认证失败"), VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::Information);
    markFaceCheckFailed(reply);
}

}  // namespace

void RunFaceChecks(const messages::TJ1OutBean& replyBean, std::string& reply, FaceChecks& checks, ui::Operator& op) {
    const messages::TJ1OutHead& person = replyBean.MSG.HEAD;
    if (core::settings().PcFaceCheckSwitch) {
        const CameraCheckOutcome outcome = checks.cameraCheck(op, person.RYXM, person.SFZH);
        if (!outcome.passed) {
            markFaceCheckFailed(reply);
            op.messageBox(outcome.failMsg, VUSK_GBK("认证失败"), ui::Buttons::Ok, ui::Icon::Error);
        }
    }
    if (core::settings().FaceCheckSwitch) remoteCheck(replyBean, reply, checks, op);
}

}  // namespace vusk::identification
