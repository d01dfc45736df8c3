#include "identification/json_post.h"

#include "backend/http_post.h"

namespace vusk::identification {

JsonPost postJsonOverHttp() {
    return [](const std::string& address, const std::string& body, std::string& answer) {
        return backend::PostJson(address, body, answer);
    };
}

}  // namespace vusk::identification
