#include "core/client_authenticity.h"

#include "platform/fnv1a.h"

namespace vusk::core {

std::string versionDigits(std::string_view versionText) {
    std::string digits;
    for (char c : versionText)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

std::string computeBussid(std::string_view seed, std::string_view versionText, std::string_view yyyymmdd) {
    std::string text;
    text.append(seed).append("|").append(versionDigits(versionText)).append("|").append(yyyymmdd);
    return std::to_string(platform::fnv1a64(text) % 10000000000ULL);
}

}  // namespace vusk::core
