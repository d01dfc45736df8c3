#include "interceptor/handle_f1.h"

#include "interceptor/intercept.h"

namespace vusk::interceptor {

void HandleF1(const core::Call& call, core::Services&, std::string&) {
    std::string interceptorReply;
    std::string message;
    Intercept(call.hid, call.bizType, call.ip, call.indata, interceptorReply, message);
}

}  // namespace vusk::interceptor
