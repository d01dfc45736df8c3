#include "backend/secret_mask.h"

#include "platform/gbk_text.h"

namespace vusk::backend {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Position just past the string whose opening quote stands at `pos`. In GBK
// a trail byte "\" belongs to its character and escapes nothing.
size_t skipString(std::string_view text, size_t pos, JsonTextEncoding encoding) {
    for (size_t i = pos + 1; i < text.size(); ++i) {
        if (encoding == JsonTextEncoding::Gbk && platform::gbk::charLength(text, i) == 2) ++i;
        else if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return text.size();
}

// Position just past the value starting at `pos`: a string, a balanced
// object or array, or a bare scalar.
size_t skipValue(std::string_view text, size_t pos, JsonTextEncoding encoding) {
    if (pos >= text.size()) return pos;
    if (text[pos] == '"') return skipString(text, pos, encoding);
    if (text[pos] == '{' || text[pos] == '[') {
        int depth = 0;
        for (size_t i = pos; i < text.size();) {
            const char c = text[i];
            if (c == '"') {
                i = skipString(text, i, encoding);
                continue;
            }
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return i + 1;
            ++i;
        }
        return text.size();
    }
    size_t i = pos;
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !isBlank(text[i])) ++i;
    return i;
}

}  // namespace

std::string maskJsonMembers(std::string_view json, std::string_view memberName, JsonTextEncoding encoding) {
    std::string out;
    out.reserve(json.size());
    size_t i = 0;
    while (i < json.size()) {
        if (json[i] != '"') {
            out += json[i++];
            continue;
        }
        const size_t end = skipString(json, i, encoding);
        const std::string_view token = json.substr(i, end - i);
        out += token;
        i = end;
        const bool named = token.size() == memberName.size() + 2 && token.substr(1, memberName.size()) == memberName;
        if (!named) continue;
        size_t colon = i;
        while (colon < json.size() && isBlank(json[colon])) ++colon;
        if (colon >= json.size() || json[colon] != ':') continue;  // a value, not a member name
        size_t value = colon + 1;
        while (value < json.size() && isBlank(json[value])) ++value;
        out.append(json.substr(i, value - i));
        out += "\"***\"";
        i = skipValue(json, value, encoding);
    }
    return out;
}

}  // namespace vusk::backend
