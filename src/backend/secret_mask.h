#pragma once
// Copies of JSON texts fit for a log: the value of every member with a given
// name is replaced by "***", at any depth. Text that is not well-formed JSON
// is scanned as far as it goes; nothing after a masked name's colon leaks.
#include <string>
#include <string_view>

namespace vusk::backend {

// How the text is encoded: in GBK a trail byte "\" (0x5C) is part of a
// double-byte character, not an escape.
enum class JsonTextEncoding { Utf8, Gbk };

std::string maskJsonMembers(std::string_view json, std::string_view memberName,
                            JsonTextEncoding encoding = JsonTextEncoding::Utf8);

}  // namespace vusk::backend
