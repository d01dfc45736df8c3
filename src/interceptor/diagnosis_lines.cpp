#include "interceptor/diagnosis_lines.h"

#include "platform/gbk_text.h"

namespace vusk::interceptor {

std::vector<std::string> splitDiagnosisLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t length = platform::gbk::charLength(text, pos);
        const char c = text[pos];
        if (length == 1 && (c == ',' || c == '\r' || c == '\n')) {
            lines.push_back(std::move(line));
            line.clear();
            ++pos;
            if (c == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
            continue;
        }
        line.append(text.substr(pos, length));
        pos += length;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

}  // namespace vusk::interceptor
