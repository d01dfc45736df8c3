#include "identification/card_type_reply.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

constexpr std::string_view kBodyHead = "<MSG><HEAD>";

// Copies bytes above 32 from `p` to `out` until the first byte of 32 or below
// (or `end`), advancing both. Eight bytes at a time: in a word x,
// (x - 0x21..21) & ~x & 0x80..80 marks the first such byte exactly (later
// marks may be false, never earlier ones). `out` must have 8 bytes of slack.
void copyAboveBlank(const char*& p, const char* end, char*& out) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            std::memcpy(out, &word, 8);
            const std::uint64_t marks = (word - kOnes * 0x21) & ~word & kHighs;
            if (marks != 0) {
                const int n = std::countr_zero(marks) / 8;
                p += n;
                out += n;
                return;
            }
            p += 8;
            out += 8;
        }
    }
    while (p < end && static_cast<unsigned char>(*p) > 32) *out++ = *p++;
}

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
    const char* p = reply.data();
    const char* end = p + reply.size();
    while (p < end && static_cast<unsigned char>(*p) <= 32) ++p;
    while (end > p && static_cast<unsigned char>(end[-1]) <= 32) --end;

    // Removing LFs first joins the blanks around them into one run; removing
    // six-blank runs and then pairs leaves each run's length modulo 2. Runs
    // of other bytes are copied whole.
    const size_t size = static_cast<size_t>(end - p);
    std::string text(size + 8, '\0');
    char* out = text.data();
    while (p < end) {
        copyAboveBlank(p, end, out);
        size_t blanks = 0;
        for (; p < end && (*p == ' ' || *p == '\n'); ++p) blanks += *p == ' ' ? 1 : 0;
        if (blanks % 2 == 1) *out++ = ' ';
        if (p < end && static_cast<unsigned char>(*p) <= 32) *out++ = *p++;  // CR and other controls stay
    }
    text.resize(static_cast<size_t>(out - text.data()));

    const size_t at = text.find(kBodyHead);
    if (at == std::string::npos) return std::string(reply);
    std::string element;
    element.reserve(dklx.size() + 13);
    element.append("<DKLX>").append(dklx).append("</DKLX>");
    text.insert(at + kBodyHead.size(), element);
    return text;
}

}  // namespace vusk::identification
