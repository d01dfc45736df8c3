#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <cstddef>
#include <string>
#include <string_view>

namespace vusk::backend {

std::string EncodeBase64(std::string_view bytes);
// Length of EncodeBase64's text for `byteCount` bytes: 4 per started group of three.
std::size_t Base64EncodedLength(std::size_t byteCount);
// Decodes the alphabet's characters and skips every other character (line
// breaks, blanks, anything foreign). "=" closes a group and drops its leftover
// bits, as does the end of the text.
std::string DecodeBase64(std::string_view text);

}  // namespace vusk::backend
