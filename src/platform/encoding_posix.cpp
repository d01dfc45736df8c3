#include "platform/encoding.h"

#include "platform/gbk_text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace vusk::platform {
namespace {

// Opening an iconv descriptor loads glibc's converter module and is costly, so
// each thread keeps one descriptor per conversion for its lifetime (iconv_t
// must not be shared between threads). The shift state is reset before use.
class DescriptorCache {
public:
    ~DescriptorCache() {
        for (Entry& e : entries_)
            if (e.cd != invalid()) iconv_close(e.cd);
    }
    iconv_t get(const char* to, const char* from) {
        for (Entry& e : entries_)
            if (e.to == to && e.from == from) return e.cd;
        entries_.push_back({to, from, iconv_open(to, from)});
        return entries_.back().cd;
    }
    static iconv_t invalid() { return reinterpret_cast<iconv_t>(-1); }

private:
    struct Entry {
        const char* to;  // string literals: compared by address
        const char* from;
        iconv_t cd;
    };
    std::vector<Entry> entries_;
};

class Converter {
public:
    Converter(const char* to, const char* from) {
        thread_local DescriptorCache cache;
        cd_ = cache.get(to, from);
        if (cd_ != DescriptorCache::invalid()) iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts the whole input; an input unit that cannot be converted (or is
    // malformed) is skipped by `badInputStep(at, left)` bytes and `replacement`
    // is written in its place.
    template <typename Step>
    std::string run(const char* in, size_t inLen, Step badInputStep, std::string_view replacement) {
        std::string out;
        if (cd_ == reinterpret_cast<iconv_t>(-1)) return out;
        char buffer[4096];
        char* src = const_cast<char*>(in);
        size_t left = inLen;
        while (left > 0) {
            char* dst = buffer;
            size_t room = sizeof buffer;
            size_t rc = iconv(cd_, &src, &left, &dst, &room);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1)) continue;
            if (errno == E2BIG) continue;
            // EILSEQ (no such character or malformed) or EINVAL (cut short).
            size_t step = badInputStep(src, left);
            if (step == 0 || step > left) step = left;
            src += step;
            left -= step;
            out.append(replacement);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        char* dst = buffer;
        size_t room = sizeof buffer;
        iconv(cd_, nullptr, nullptr, &dst, &room);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        return out;
    }

private:
    iconv_t cd_;
};

size_t utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// The bytes of the UTF-8 character at `pos`: its lead byte and the
// continuation bytes that follow, at most as many as the lead announces, so a
// sequence cut short never swallows the character after it.
size_t utf8CharacterLength(std::string_view text, size_t pos) {
    size_t expected = utf8SequenceLength(static_cast<unsigned char>(text[pos]));
    size_t n = 1;
    while (n < expected && pos + n < text.size() && (static_cast<unsigned char>(text[pos + n]) & 0xC0) == 0x80)
        ++n;
    return n;
}

size_t oneByte(const char*, size_t) { return 1; }

// A UTF-16LE unit, or a whole surrogate pair, so one character costs one "?".
size_t utf16Character(const char* at, size_t left) {
    unsigned char high = static_cast<unsigned char>(at[1]);
    if (left >= 4 && high >= 0xD8 && high <= 0xDB) {
        unsigned char nextHigh = static_cast<unsigned char>(at[3]);
        if (nextHigh >= 0xDC && nextHigh <= 0xDF) return 4;
    }
    return 2;
}

std::string fromUtf16(const char* to, std::u16string_view text, std::string_view replacement) {
    Converter c(to, "UTF-16LE");
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t u : text) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>(u >> 8));
    }
    return c.run(bytes.data(), bytes.size(), utf16Character, replacement);
}

std::u16string toUtf16(const char* from, std::string_view text) {
    Converter c("UTF-16LE", from);
    std::string bytes = c.run(text.data(), text.size(), oneByte, std::string("?\0", 2));
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                            (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return out;
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    if (isAscii(gbk)) return std::string(gbk);
    // ASCII characters are the same in both: only the runs of other
    // characters go through iconv, so a long ASCII text with a name in it
    // costs little more than a copy. A run cuts the text on a character
    // boundary only while iconv reads it as such; after a byte it could not
    // read, iconv takes the rest of the text in one go, as it always has.
    Converter c("UTF-8", "GBK");
    std::string out;
    out.reserve(gbk.size() + gbk.size() / 2);
    size_t i = 0;
    while (i < gbk.size()) {
        const size_t start = i;
        while (i < gbk.size() && static_cast<unsigned char>(gbk[i]) < 0x80) ++i;
        out.append(gbk.substr(start, i - start));
        const size_t runStart = i;
        while (i < gbk.size() && static_cast<unsigned char>(gbk[i]) >= 0x80) i += gbk::charLength(gbk, i);
        if (i == runStart) continue;
        bool unreadable = false;
        const auto step = [&unreadable](const char*, size_t) {
            unreadable = true;
            return size_t{1};
        };
        std::string run = c.run(gbk.data() + runStart, i - runStart, step, "?");
        if (unreadable) return out + c.run(gbk.data() + runStart, gbk.size() - runStart, oneByte, "?");
        out += run;
    }
    return out;
}

std::string utf8ToGbk(std::string_view utf8) {
    // Walk sequence by sequence so an unmappable character costs one "?".
    std::string out;
    Converter c("GBK", "UTF-8");
    size_t i = 0;
    while (i < utf8.size()) {
        size_t j = i;
        while (j < utf8.size() && static_cast<unsigned char>(utf8[j]) < 0x80) ++j;
        if (j > i) {
            out.append(utf8.substr(i, j - i));
            i = j;
            continue;
        }
        size_t n = utf8CharacterLength(utf8, i);
        out += c.run(utf8.data() + i, n, [n](const char*, size_t) { return n; }, "?");
        i += n;
    }
    return out;
}

std::u16string gbkToUtf16(std::string_view gbk) {
    if (isAscii(gbk)) return std::u16string(gbk.begin(), gbk.end());
    return toUtf16("GBK", gbk);
}

std::string utf16ToGbk(std::u16string_view utf16) { return fromUtf16("GBK", utf16, "?"); }

std::u16string utf8ToUtf16(std::string_view utf8) { return toUtf16("UTF-8", utf8); }

std::string utf16ToUtf8(std::u16string_view utf16) { return fromUtf16("UTF-8", utf16, "?"); }

std::string codePointToGbk(char32_t cp) {
    if (cp < 0x80) return std::string(1, static_cast<char>(cp));
    std::u16string units;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return "?";
    if (cp >= 0x10000) {
        char32_t v = cp - 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
        units.push_back(static_cast<char16_t>(cp));
    }
    return utf16ToGbk(units);
}

}  // namespace vusk::platform
