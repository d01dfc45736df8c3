#pragma once
// Copies of JSON texts fit for a log: the value of every member with a given
// name is replaced by "***", at any depth. Text that is not well-formed JSON
// is scanned as far as it goes; nothing after a masked name's colon leaks.
#include <string>
#include <string_view>

namespace vusk::backend {

std::string maskJsonMembers(std::string_view json, std::string_view memberName);

}  // namespace vusk::backend
