#include "messages/xml_values.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/number_format.h"

namespace vusk::messages {
namespace {

// 1 where a text byte needs more than a plain copy.
struct EscapeTable {
    bool special[256] = {};
    constexpr EscapeTable() {
        for (unsigned char c : {'&', '<', '>', '"', '\'', '\r', '\n'}) special[c] = true;
    }
};
constexpr EscapeTable kEscape;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void appendTwo(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10 % 10);
    at[1] = static_cast<char>('0' + value % 10);
}

// Beyond 9999-12-31 (or before 0001-01-01) no calendar form exists.
constexpr double kLargestDate = 2958466.0;
constexpr double kSmallestDate = -693594.0;

}  // namespace

bool appendMarkupEntity(std::string& out, char c) {
    switch (c) {
        case '&': out += "&amp;"; return true;
        case '<': out += "&lt;"; return true;
        case '>': out += "&gt;"; return true;
        case '"': out += "&quot;"; return true;
        case '\'': out += "&apos;"; return true;
        default: return false;
    }
}

void appendEscaped(std::string& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (!kEscape.special[c]) continue;
        out.append(text.data() + start, i - start);
        if (!appendMarkupEntity(out, static_cast<char>(c))) {
            // A line break, written CR LF whatever its form.
            out += "\r\n";
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        }
        start = i + 1;
    }
    out.append(text.data() + start, text.size() - start);
}

void appendFloat(std::string& out, double value) { out += platform::formatGeneral(value); }

void appendDate(std::string& out, platform::TDateTime value) {
    if (!(value <= kLargestDate && value >= kSmallestDate)) {
        appendFloat(out, value);  // no calendar form; keep the number rather than lose it
        return;
    }
    platform::DateTimeParts p = platform::decodeDateTime(value);
    char buf[32];
    if (std::trunc(value) == 0) {
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", p.hour, p.minute, p.second, p.millisecond);
        out += buf;
        return;
    }
    char* at = buf;
    std::snprintf(at, 5, "%04d", p.year);
    appendTwo(at + 4, p.month);
    appendTwo(at + 6, p.day);
    std::size_t length = 8;
    if (p.hour != 0 || p.minute != 0 || p.second != 0 || p.millisecond != 0) {
        appendTwo(at + 8, p.hour);
        appendTwo(at + 10, p.minute);
        appendTwo(at + 12, p.second);
        length = 14;
    }
    out.append(buf, length);
}

bool parseInt32(std::string_view text, std::int32_t& value) {
    std::size_t start = 0;
    if (!text.empty() && text[0] == '+') start = 1;
    if (start >= text.size()) return false;
    if (start == 1 && !isDigit(text[1])) return false;
    const char* first = text.data() + start;
    const char* last = text.data() + text.size();
    std::int32_t parsed = 0;
    auto [end, ec] = std::from_chars(first, last, parsed);
    if (ec != std::errc() || end != last) return false;
    value = parsed;
    return true;
}

double parseFloatOrZero(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Only [sign] digits [. digits] [e [sign] digits], with a digit in the mantissa.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::size_t mantissaStart = i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, anyDigit = true;
    }
    if (!anyDigit) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (i >= text.size() || !isDigit(text[i])) return 0;
        while (i < text.size() && isDigit(text[i])) ++i;
    }
    if (i != text.size()) return 0;
    // from_chars takes no leading "+", so the sign is applied here.
    double parsed = 0;
    auto [end, ec] = std::from_chars(text.data() + mantissaStart, text.data() + text.size(), parsed,
                                     std::chars_format::general);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return negative ? -parsed : parsed;
}

bool parseDateText(std::string_view text, platform::TDateTime& value) {
    if (text.empty()) {
        value = platform::encodeDate(1899, 1, 1);
        return true;
    }
    // Piece [from, from + length) as a number; absent (text too short) gives `absent`.
    bool ok = true;
    auto piece = [&](std::size_t from, std::size_t length, int absent) {
        if (from >= text.size()) return absent;
        std::string_view s = text.substr(from, length);
        int number = 0;
        for (char c : s) {
            if (!isDigit(c)) {
                ok = false;
                return 0;
            }
            number = number * 10 + (c - '0');
        }
        return number;
    };
    platform::DateTimeParts parts;
    parts.year = piece(0, 4, -1);
    parts.month = piece(4, 2, -1);
    parts.day = piece(6, 2, -1);
    parts.millisecond = 0;
    if (text.size() == 8) {
        parts.hour = parts.minute = parts.second = 0;
    } else {
        parts.hour = piece(8, 2, 0);
        parts.minute = piece(10, 2, 0);
        parts.second = piece(12, 2, 0);
    }
    return ok && platform::tryEncodeDateTime(parts, value);
}

}  // namespace vusk::messages
