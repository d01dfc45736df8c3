#pragma once
// The identity exports' road: a J21 read through the dispatcher, the
// follow-up treatment query, the reply as JSON with the read-card token.
#include <string>
#include <string_view>

namespace vusk::identification {

// The J1 request the exports send: PWD "1" for flag 0, "0" for any other.
std::string identityRequestXml(int flag);

// "用户放弃", "重新扫码", "格式异常", "密码" or "PIN校验" anywhere in the
// reply: no follow-up query and no token.
bool containsStopMarker(std::string_view reply);

}  // namespace vusk::identification
