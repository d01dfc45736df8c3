#include "backend/call_back_end.h"

#include <exception>

#include "backend/client_info.h"
#include "backend/sbiz_call.h"
#include "core/error_reply.h"

namespace vusk::backend {

void CallBackEnd(const std::string& address, const std::string& hid, const std::string& code,
                 const std::string& ip, const std::string& requestXml, std::string& reply) {
    try {
        InvokeSbiz(address, hid, code, ip, requestXml, MakeClientInfo(), reply);
    } catch (const std::exception& e) {
        reply = core::MakeErrorReply(code, -1, e.what());
    } catch (...) {
        reply = core::MakeErrorReply(code, -1, "");
    }
}

}  // namespace vusk::backend
