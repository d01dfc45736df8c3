#pragma once
// The identity exports' road: a J21 read through the dispatcher, the
// follow-up treatment query, the reply as JSON with the read-card token.
#include <string>
#include <string_view>

namespace vusk::core {
struct Services;
}

namespace vusk::identification {

// The identity exports: LastHid := hid; the settings reloaded; a J21 read
// through the dispatcher (hid as given, this workstation's address); for a
// reply without a stop marker the follow-up treatment query (flag not 0) and
// the read-card token; the reply as JSON (a reply that is no message text
// stays as it is) with "Token" before every "WorkDate" member, empty when
// none was fetched. Failures of the query and the token never fail the call.
std::string ReadIdentity(core::Services& services, std::string_view hid, int flag);

// The identity exports' failure answer in their own form: the J21 error reply
// (ErrCode -1, `detail`) as JSON with an empty token. The answer that takes
// the place of one too long for the host's buffer (library/host_reply.h).
std::string identityErrorReply(std::string_view detail);

// ReadIdentityA's preset for every later credential dialog: 0 is stored as -1
// (the first item, confirmed at once).
void presetCredentialChoice(int preset);

// The J1 request the exports send: PWD "1" for flag 0, "0" for any other.
std::string identityRequestXml(int flag);

// "用户放弃", "重新扫码", "格式异常", "密码" or "PIN校验" anywhere in the
// reply: no follow-up query and no token.
bool containsStopMarker(std::string_view reply);

}  // namespace vusk::identification
