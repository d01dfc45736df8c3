#include "interceptor/value_forms.h"

#include <charconv>
#include <cmath>

namespace vusk::interceptor {

namespace {

constexpr int kDecimals = 5;

// Reads exactly `digits` decimal digits at `pos`.
bool readDigits(std::string_view text, size_t& pos, size_t digits, int& out) {
    if (text.size() - pos < digits) return false;
    int value = 0;
    for (size_t end = pos + digits; pos < end; ++pos) {
        if (text[pos] < '0' || text[pos] > '9') return false;
        value = value * 10 + (text[pos] - '0');
    }
    out = value;
    return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

// "yyyy-MM-dd", optionally followed by " hh:mm:ss", and nothing else.
bool tryParseStored(std::string_view text, platform::TDateTime& out) {
    platform::DateTimeParts parts;
    size_t pos = 0;
    if (!readDigits(text, pos, 4, parts.year) || !expect(text, pos, '-') || !readDigits(text, pos, 2, parts.month) ||
        !expect(text, pos, '-') || !readDigits(text, pos, 2, parts.day))
        return false;
    if (pos < text.size() &&
        (!expect(text, pos, ' ') || !readDigits(text, pos, 2, parts.hour) || !expect(text, pos, ':') ||
         !readDigits(text, pos, 2, parts.minute) || !expect(text, pos, ':') || !readDigits(text, pos, 2, parts.second) ||
         pos != text.size()))
        return false;
    return platform::tryEncodeDateTime(parts, out);
}

}  // namespace

std::string formatStoredNumber(double value) {
    if (!std::isfinite(value)) return value != value ? "NAN" : (value > 0 ? "INF" : "-INF");
    // Whole numbers (most quantities and amounts) need no rounding.
    if (std::fabs(value) < 1e15 && value == std::trunc(value)) {
        char whole[24];
        const auto end = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(value)).ptr;
        return std::string(whole, end);
    }
    // Rounded on the value's shortest round-trip decimal form, so that
    // 0.123455 rounds up as written rather than as its binary neighbour
    // would, and no digit the value holds is cut first. DBL_MAX has 309
    // integer digits.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string_view shortest(buffer, static_cast<size_t>(written.ptr - buffer));
    const size_t point = shortest.find('.');
    std::string integerPart(shortest.substr(0, point));
    std::string fraction(point == std::string_view::npos ? std::string_view() : shortest.substr(point + 1));
    if (fraction.size() > static_cast<size_t>(kDecimals)) {
        const bool roundUp = fraction[kDecimals] >= '5';
        fraction.resize(kDecimals);
        if (roundUp) {
            std::string units = integerPart + fraction;  // a whole count of 10^-5
            size_t i = units.size();
            while (i > 0 && units[i - 1] == '9') units[--i] = '0';
            if (i == 0) units.insert(units.begin(), '1');
            else ++units[i - 1];
            integerPart = units.substr(0, units.size() - kDecimals);
            fraction = units.substr(units.size() - kDecimals);
        }
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string result;
    if (value < 0 && (integerPart != "0" || !fraction.empty())) result.push_back('-');
    result += integerPart;
    if (!fraction.empty()) result.append(".").append(fraction);
    return result;
}

std::string formatStoredDay(platform::TDateTime value) {
    // By hand rather than through the pattern formatter: E1 writes two per fee line.
    const platform::DateTimeParts parts = platform::decodeDateTime(value);
    if (parts.year < 0 || parts.year > 9999) return platform::formatDateTime("yyyy-mm-dd", value);
    char text[10] = {static_cast<char>('0' + parts.year / 1000),      static_cast<char>('0' + parts.year / 100 % 10),
                     static_cast<char>('0' + parts.year / 10 % 10),   static_cast<char>('0' + parts.year % 10),
                     '-',
                     static_cast<char>('0' + parts.month / 10),       static_cast<char>('0' + parts.month % 10),
                     '-',
                     static_cast<char>('0' + parts.day / 10),         static_cast<char>('0' + parts.day % 10)};
    return std::string(text, sizeof text);
}

platform::TDateTime ParseStoredDateTime(std::string_view text) {
    platform::TDateTime value = 0;
    if (tryParseStored(text, value)) return value;
    return platform::nowDateTime();
}

}  // namespace vusk::interceptor
