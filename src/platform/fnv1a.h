#pragma once
// 64-bit FNV-1a over bytes (offset 14695981039346656037, prime 1099511628211).
#include <cstdint>
#include <string_view>

namespace vusk::platform {

inline std::uint64_t fnv1a64(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

}  // namespace vusk::platform
