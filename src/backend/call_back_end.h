#pragma once
// The back-end request wrapper: every business message for the back end goes
// through here, which attaches ClientInfo and makes the sbiz call.
#include <string>

namespace vusk::backend {

// The reply is always set: the back end's reply MessageXml or an error reply
// (the sbiz call's form for argument, log and call failures; the core's
// MakeErrorReply(code, -1, text) for anything else). Never throws.
// REQUIRES: settings loaded by the current exported call.
void CallBackEnd(const std::string& address, const std::string& hid, const std::string& code,
                 const std::string& ip, const std::string& requestXml, std::string& reply);

}  // namespace vusk::backend
