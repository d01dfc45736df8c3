#pragma once
// Small encoders and readers the simulator needs on the wire. They are kept
// apart from the library's own so that the simulator checks the library
// instead of sharing its faults.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vusk::sim {

std::string base64Encode(std::string_view bytes);
// Strict standard Base64: the alphabet, "=" only at the end, whole groups;
// line breaks are skipped (the library sends an RSA block in lines).
std::optional<std::string> base64Decode(std::string_view text);
// A zlib stream (RFC 1950) of the bytes.
std::string zlibCompress(std::string_view bytes);
std::string xmlEscape(std::string_view text);
std::string jsonEscape(std::string_view text);
// The string members of a flat JSON object ({"k":"v",...}); other member
// kinds are kept as their raw text. Nothing when the text is not an object.
std::optional<std::map<std::string, std::string>> readFlatJsonObject(std::string_view text);
// A JSON string token ("..." with its escapes) as UTF-8; nothing when the
// text is not exactly one string token.
std::optional<std::string> readJsonString(std::string_view token);
// A file name safe to store under a folder: the last path component with
// every byte outside [A-Za-z0-9._-] replaced by "_", never "", "." or "..".
std::string safeFileName(std::string_view name);
bool iequalsAscii(std::string_view a, std::string_view b);

}  // namespace vusk::sim
