#include "library/routes.h"

#include "backend/handle_j10.h"
#include "core/handle_j4.h"
#include "interceptor/intercept.h"

namespace vusk::library {
namespace {

using core::envelopeParam;

// F1 goes to the monitoring interceptor, whose result and answer are not the
// caller's business: the dispatcher's reply stays as it was.
void forwardToInterceptor(const json::Value& envelope, std::string&) {
    std::string interceptorReply;
    std::string message;
    interceptor::Intercept(envelopeParam(envelope, "hid"), envelopeParam(envelope, "biztype"),
                           envelopeParam(envelope, "ip"), envelopeParam(envelope, "indata"), interceptorReply,
                           message);
}

}  // namespace

std::vector<core::Route> buildRoutes() {
    std::vector<core::Route> routes;
    routes.push_back({"J4", &core::HandleJ4, false, true});
    routes.push_back({"J10", &backend::HandleJ10, false, true});
    routes.push_back({"F1", &forwardToInterceptor, false, false});
    return routes;
}

}  // namespace vusk::library
