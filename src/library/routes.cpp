#include "library/routes.h"

#include "backend/call_back_end.h"
#include "backend/handle_j10.h"
#include "core/handle_j4.h"
#include "core/settings.h"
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

// I2 forwards the request unchanged to the card-reading trade service as an
// I1 transaction; the back-end call logs its own records.
void forwardToBackEnd(const json::Value& envelope, std::string& reply) {
    backend::CallBackEnd(core::settings().CardTradeAddress, envelopeParam(envelope, "hid"), "I1",
                         envelopeParam(envelope, "ip"), envelopeParam(envelope, "indata"), reply);
}

}  // namespace

std::vector<core::Route> buildRoutes() {
    std::vector<core::Route> routes;
    routes.push_back({"J4", &core::HandleJ4, false, true});
    routes.push_back({"J10", &backend::HandleJ10, false, true});
    routes.push_back({"F1", &forwardToInterceptor, false, false});
    routes.push_back({"I2", &forwardToBackEnd, false, false});
    return routes;
}

}  // namespace vusk::library
