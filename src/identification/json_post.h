#pragma once
// A JSON post as the face checks make it (address, body → success flag and
// answer, GBK), so that their rules can be tested over a fake service.
#include <functional>
#include <string>

namespace vusk::identification {

using JsonPost = std::function<bool(const std::string& address, const std::string& body, std::string& answer)>;

// backend::PostJson.
JsonPost postJsonOverHttp();

}  // namespace vusk::identification
