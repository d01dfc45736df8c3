#include "identification/treatment_lists.h"

#include "platform/gbk_text.h"

namespace vusk::identification {

namespace gbk = platform::gbk;

std::vector<std::string> splitItems(std::string_view text, char separator) {
    std::vector<std::string> items;
    std::string current;
    bool open = false;  // an item has begun that no line break has ended yet
    for (size_t i = 0; i < text.size();) {
        const size_t n = gbk::charLength(text, i);
        const char c = text[i];
        if (n == 1 && (c == separator || c == '\r' || c == '\n')) {
            items.push_back(std::move(current));
            current.clear();
            open = false;
            // CR LF is one break; a separator followed by CR LF is two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++i;
            continue;
        }
        current.append(text.substr(i, n));
        open = true;
        i += n;
    }
    if (open) items.push_back(std::move(current));
    return items;
}

std::string codeOf(std::string_view item) {
    const size_t caret = gbk::find(item, '^');
    return caret == std::string_view::npos ? std::string() : std::string(item.substr(0, caret));
}

}  // namespace vusk::identification
