#include "platform/gbk_text.h"

namespace vusk::platform::gbk {
namespace {

char foldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Whether `needle` stands at `pos` as whole characters (pos itself on a
// character boundary), compared exactly or with ASCII letters folded.
bool matchesAt(std::string_view text, size_t pos, std::string_view needle, bool foldCase) {
    if (text.size() - pos < needle.size()) return false;
    size_t i = 0;
    while (i < needle.size()) {
        size_t n = charLength(text, pos + i);
        if (i + n > needle.size()) return false;  // would end inside a double-byte character
        if (n == 1) {
            char a = text[pos + i], b = needle[i];
            if (foldCase ? foldAscii(a) != foldAscii(b) : a != b) return false;
        } else if (text.compare(pos + i, 2, needle, i, 2) != 0) {
            return false;
        }
        i += n;
    }
    return true;
}

size_t findNeedle(std::string_view text, std::string_view needle, size_t from, bool foldCase) {
    if (from > text.size()) return std::string_view::npos;
    if (needle.empty()) return from;
    for (size_t i = from; i < text.size(); i += charLength(text, i)) {
        if (matchesAt(text, i, needle, foldCase)) return i;
    }
    return std::string_view::npos;
}

std::string replaceNeedle(std::string_view text, std::string_view from, std::string_view to, bool foldCase) {
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    for (;;) {
        size_t hit = findNeedle(text, from, start, foldCase);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(start, hit - start)).append(to);
        start = hit + from.size();
    }
    out.append(text.substr(start));
    return out;
}

template <typename Map>
std::string mapSingleBytes(std::string_view text, Map map) {
    std::string out(text);
    for (size_t i = 0; i < out.size();) {
        size_t n = charLength(out, i);
        if (n == 1) out[i] = map(out[i]);
        i += n;
    }
    return out;
}

}  // namespace

size_t find(std::string_view text, char c, size_t from) {
    for (size_t i = from; i < text.size(); i += charLength(text, i)) {
        if (text[i] == c && charLength(text, i) == 1) return i;
    }
    return std::string_view::npos;
}

size_t find(std::string_view text, std::string_view needle, size_t from) {
    return findNeedle(text, needle, from, false);
}

size_t ifind(std::string_view text, std::string_view needle, size_t from) {
    return findNeedle(text, needle, from, true);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t hit = find(text, separator, start);
        if (hit == std::string_view::npos) break;
        parts.emplace_back(text.substr(start, hit - start));
        start = hit + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string toUpperAscii(std::string_view text) {
    return mapSingleBytes(text, [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
}

std::string toLowerAscii(std::string_view text) { return mapSingleBytes(text, foldAscii); }

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a == b || matchesAt(a, 0, b, true));
}

bool istartsWith(std::string_view text, std::string_view prefix) { return matchesAt(text, 0, prefix, true); }

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return replaceNeedle(text, from, to, false);
}

std::string ireplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    return replaceNeedle(text, from, to, true);
}

std::string trim(std::string_view text) {
    // Bytes of 32 and below are never trail bytes, so a byte-wise trim is safe.
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 32) --end;
    return std::string(text.substr(begin, end - begin));
}

std::string leftChars(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t chars = 0; chars < count && i < text.size(); ++chars) i += charLength(text, i);
    return std::string(text.substr(0, i));
}

std::string midChars(std::string_view text, size_t first, size_t count) {
    size_t start = 0;
    for (size_t chars = 0; chars < first && start < text.size(); ++chars) start += charLength(text, start);
    return leftChars(text.substr(start), count);
}

size_t charCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += charLength(text, i)) ++count;
    return count;
}

std::string leftBytes(std::string_view text, size_t maxBytes) {
    size_t end = 0;
    while (end < text.size()) {
        const size_t next = end + charLength(text, end);
        if (next > maxBytes) break;
        end = next;
    }
    return std::string(text.substr(0, end));
}

std::string rightBytes(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // Character boundaries are only known from the start.
    const size_t earliest = text.size() - maxBytes;
    size_t begin = 0;
    while (begin < earliest) begin += charLength(text, begin);
    return std::string(text.substr(begin));
}

std::string before(std::string_view text, char c) {
    return std::string(text.substr(0, find(text, c)));
}

}  // namespace vusk::platform::gbk
