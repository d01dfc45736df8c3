#pragma once
// The two ways a vendor library hands text back: into the caller's
// zero-filled answer buffer, or as a pointer to its own text. Both are read
// with a bound and never past it.
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vusk::identification {

class AnswerBuffer {
public:
    explicit AnswerBuffer(std::size_t bytes) : bytes_(bytes, '\0') {}
    char* data() { return bytes_.data(); }
    // The text up to the first NUL; nothing when the library filled the
    // whole buffer without one.
    std::optional<std::string> text() const {
        const void* nul = std::memchr(bytes_.data(), '\0', bytes_.size());
        if (!nul) return std::nullopt;
        return std::string(bytes_.data(), static_cast<const char*>(nul));
    }

private:
    std::vector<char> bytes_;
};

// The library's own text, copied at once: up to its NUL, at most `maxBytes`.
inline std::string boundedCopy(const char* text, std::size_t maxBytes) {
    if (!text) return {};
    return std::string(text, strnlen(text, maxBytes));
}

// A text argument: false when it holds NUL, which the library would take as
// its end.
inline bool isPlainText(const std::string& text) { return text.find('\0') == std::string::npos; }

}  // namespace vusk::identification
