#include "identification/card_type_reply.h"

#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

constexpr std::string_view kBodyHead = "<MSG><HEAD>";

}  // namespace

bool isListedCaller(std::string_view callerList, std::string_view callerCode) {
    if (callerCode.empty()) return false;
    size_t start = 0;
    for (;;) {
        // "," lies below 0x40, so it is never a trail byte.
        const size_t comma = callerList.find(',', start);
        const std::string code = platform::gbk::trim(callerList.substr(start, comma - start));
        if (!code.empty() && code == callerCode) return true;
        if (comma == std::string_view::npos) return false;
        start = comma + 1;
    }
}

std::string insertCardType(std::string_view reply, std::string_view dklx) {
    // Blank, LF and every byte up to 32 lie below GBK's trail bytes, so the
    // text can be walked byte by byte.
    size_t begin = 0, end = reply.size();
    while (begin < end && static_cast<unsigned char>(reply[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(reply[end - 1]) <= 32) --end;

    // Removing LFs first joins the blanks around them into one run; removing
    // six-blank runs and then pairs leaves each run's length modulo 2.
    std::string text;
    text.reserve(end - begin + dklx.size() + 16);
    size_t blanks = 0;
    for (size_t i = begin; i < end; ++i) {
        const char c = reply[i];
        if (c == '\n') continue;
        if (c == ' ') {
            ++blanks;
            continue;
        }
        if (blanks % 2 == 1) text += ' ';
        blanks = 0;
        text += c;
    }
    if (blanks % 2 == 1) text += ' ';

    const size_t at = text.find(kBodyHead);
    if (at == std::string::npos) return std::string(reply);
    std::string element;
    element.reserve(dklx.size() + 13);
    element.append("<DKLX>").append(dklx).append("</DKLX>");
    text.insert(at + kBodyHead.size(), element);
    return text;
}

}  // namespace vusk::identification
