#include "interceptor/value_forms.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vusk::interceptor {

namespace {

constexpr int kDecimals = 5;

// Reads 1 to `maxDigits` digits at `pos`; false when there is none.
bool readNumber(std::string_view text, size_t& pos, size_t minDigits, size_t maxDigits, int& out) {
    size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < maxDigits && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    if (pos - start < minDigits) return false;
    out = value;
    return true;
}

bool expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

bool tryParseStored(std::string_view text, platform::TDateTime& out) {
    platform::DateTimeParts parts;
    size_t pos = 0;
    if (!readNumber(text, pos, 4, 4, parts.year) || !expect(text, pos, '-') ||
        !readNumber(text, pos, 1, 2, parts.month) || !expect(text, pos, '-') ||
        !readNumber(text, pos, 1, 2, parts.day))
        return false;
    if (pos < text.size()) {
        if (!expect(text, pos, ' ') || !readNumber(text, pos, 1, 2, parts.hour)) return false;
        if (pos < text.size() && (!expect(text, pos, ':') || !readNumber(text, pos, 1, 2, parts.minute)))
            return false;
        if (pos < text.size() && (!expect(text, pos, ':') || !readNumber(text, pos, 1, 2, parts.second)))
            return false;
        if (pos != text.size()) return false;
    }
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
    // Fifteen significant digits first, as a decimal string, so that a value
    // like 0.123455 rounds up as its written form says rather than as its
    // binary neighbour would.
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer - 1, std::fabs(value),
                                       std::chars_format::scientific, 14);
    *written.ptr = '\0';
    // buffer: d.dddddddddddddde[+-]xx
    std::string digits;
    digits.push_back(buffer[0]);
    digits.append(buffer + 2, 14);
    const int exponent = std::atoi(buffer + 17);
    // digits[i] has the weight 10^(exponent - i); keep those with weight >= 10^-5.
    const int keep = exponent + kDecimals + 1;
    std::string kept;
    if (keep <= 0) {
        // Only the first digit can still round up to one unit of 10^-5.
        kept = keep == 0 && digits[0] >= '5' ? "1" : "0";
    } else {
        kept = digits.substr(0, static_cast<size_t>(std::min<int>(keep, static_cast<int>(digits.size()))));
        while (static_cast<int>(kept.size()) < keep) kept.push_back('0');
        const bool roundUp = keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5';
        if (roundUp) {
            int i = static_cast<int>(kept.size()) - 1;
            while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
            if (i >= 0) ++kept[static_cast<size_t>(i)];
            else kept.insert(kept.begin(), '1');
        }
    }
    // `kept` holds an integer count of 10^-5 units.
    if (kept.size() <= static_cast<size_t>(kDecimals)) kept.insert(0, kDecimals + 1 - kept.size(), '0');
    std::string integerPart = kept.substr(0, kept.size() - kDecimals);
    std::string fraction = kept.substr(kept.size() - kDecimals);
    size_t firstNonZero = integerPart.find_first_not_of('0');
    integerPart = firstNonZero == std::string::npos ? "0" : integerPart.substr(firstNonZero);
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
