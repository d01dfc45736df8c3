#pragma once
// The face checks of a J1 or J21 reply: the camera check, then the remote
// check, each only when its switch is on and whatever the read's outcome.
// A check not passed turns every "<ErrCode>0" of the reply text into
// "<ErrCode>1" (a failed read's "-1" stays) and tells the operator.
#include <string>

#include "identification/face_checks.h"

namespace vusk::identification {

// Remote check: a first query of type 2 that answers 1 ends it; otherwise the
// request is sent and up to kFacePolls queries of type 1 follow, each pending
// answer followed by a wait of kFacePollWaitMs. Still pending after the last
// poll, or any answer other than 0 and 1, counts as failed: an identity that
// was not confirmed does not pass.
inline constexpr int kFacePolls = 11;
inline constexpr int kFacePollWaitMs = 3000;

void RunFaceChecks(const messages::TJ1OutBean& replyBean, std::string& reply, FaceChecks& checks, ui::Operator& op);

}  // namespace vusk::identification
