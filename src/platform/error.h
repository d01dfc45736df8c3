#pragma once
// The one failure type of the library. Its message is the system's own text,
// GBK encoded, as it appears in replies and logs.
#include <stdexcept>
#include <string>

namespace vusk {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& gbkMessage) : std::runtime_error(gbkMessage) {}
};

}  // namespace vusk
