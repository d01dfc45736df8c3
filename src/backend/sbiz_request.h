#pragma once
// The request of the back end's operation `sbiz`: five texts in this order,
// GBK inside the library (UTF-8 on the wire).
#include <string>

namespace vusk::backend {

struct sbiz {
    std::string arg0;  // institution code as the caller gave it (bar and key included)
    std::string arg1;  // transaction code, the APP of the request ("I1")
    std::string arg2;  // originating IP address
    std::string arg3;  // request MessageXml
    std::string arg4;  // ClientInfo JSON text
};

}  // namespace vusk::backend
