#include "core/client_authenticity.h"

#include <cstdint>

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
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return std::to_string(hash % 10000000000ULL);
}

}  // namespace vusk::core
