#pragma once
// Conversions between GBK (code page 936, the library's internal text), UTF-8
// and UTF-16. A character GBK cannot hold becomes "?"; malformed input bytes
// become "?" (to GBK) or U+FFFD-free "?" as well, so no conversion ever fails.
#include <string>
#include <string_view>

namespace vusk::platform {

std::string gbkToUtf8(std::string_view gbk);
std::string utf8ToGbk(std::string_view utf8);
std::u16string gbkToUtf16(std::string_view gbk);
std::string utf16ToGbk(std::u16string_view utf16);
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// One Unicode code point as GBK bytes, "?" when GBK has no such character.
std::string codePointToGbk(char32_t codePoint);

}  // namespace vusk::platform

// A system text written in the source as UTF-8, as GBK bytes; converted once
// per use site. Source files are UTF-8; every text the system shows, writes or
// compares at run time is GBK.
#define VUSK_GBK(utf8Literal)                                                          \
    ([]() -> const std::string& {                                                      \
        static const std::string converted = ::vusk::platform::utf8ToGbk(utf8Literal); \
        return converted;                                                              \
    }())
