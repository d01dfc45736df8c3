/*
 * Turns doubles into text by way of decimal digits rather than binary arithmetic. decimalDigits
 * has printf produce 15 significant digits, and both public formatters work from that digit string
 * and its exponent. formatNumber splits the pattern into literal text and digit placeholders,
 * rounds the digits to the pattern's decimal places, then trims or pads each side of the point. A
 * pattern that does not split falls back to the general form.
 */
#include "platform/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vusk::platform {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// |value| as its 15 significant decimal digits, the value being
// 0.d1d2...d15 x 10^exponent.
struct DecimalDigits {
    std::string digits;
    // Zero has all-zero digits with exponent 1; for any other finite value the first digit is
    // nonzero.
    int exponent = 0;
};

DecimalDigits decimalDigits(double value) {
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    DecimalDigits d;
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return {"0", 1};
    const char* p = buf;
    // Copying digits alone drops the decimal point, whatever character the locale uses for it.
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) d.digits += *p;
    // printf writes d.ddd, not 0.ddd, hence the added 1: 12.5 prints as 1.25...e+01 and becomes
    // digits 125... with exponent 2.
    d.exponent = 1 + (*p == 'e' ? std::atoi(p + 1) : 0);
    return d;
}

const char* nonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    return nullptr;
}

bool isPlaceholder(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

// The parts of a pattern; literal text stands around the digit part. All
// special bytes lie below 0x40, so no GBK trail byte is taken for one.
struct PatternParts {
    // Views into the caller's pattern, valid only while that text lives.
    std::string_view prefix, integer, fraction, suffix;
    bool hasPoint = false;
};

bool splitPattern(std::string_view pattern, PatternParts& parts) {
    const size_t first = pattern.find_first_of("0#,.");
    if (first == std::string_view::npos) return false;
    size_t end = first;
    while (end < pattern.size() && isPlaceholder(pattern[end])) ++end;
    // Just one run of placeholders is accepted, so "0-0" is refused.
    if (pattern.find_first_of("0#,.", end) != std::string_view::npos) return false;
    if (pattern.find_first_of(";\"'") != std::string_view::npos) return false;
    const std::string_view digits = pattern.substr(first, end - first);
    const size_t point = digits.find('.');
    parts.prefix = pattern.substr(0, first);
    parts.suffix = pattern.substr(end);
    parts.integer = digits.substr(0, point);
    parts.hasPoint = point != std::string_view::npos;
    parts.fraction = parts.hasPoint ? digits.substr(point + 1) : std::string_view{};
    if (parts.fraction.find_first_of(",.") != std::string_view::npos) return false;
    // A lone "." or "," offers no place for a digit and is no pattern.
    return parts.integer.find_first_of("0#") != std::string_view::npos ||
           parts.fraction.find_first_of("0#") != std::string_view::npos;
}

// Rounds `d` half away from zero to `decimals` places after the point; the
// result's digits are exactly the integer and fraction digits (no exponent).
std::string roundedDigits(DecimalDigits d, int decimals, int& integerDigits) {
    // The number of leading digits that survive. For 9.995 at 2 decimals the exponent is 1, so
    // keep is 3: "999" stays and the next digit, 5, rounds it up.
    const int keep = d.exponent + decimals;
    // The first digit lies too far right to round into the last decimal: 0.0004 at 2 decimals
    // gives "00".
    if (keep < 0) {
        integerDigits = 0;
        return std::string(static_cast<size_t>(decimals), '0');
    }
    std::string kept = d.digits.substr(0, std::min<size_t>(static_cast<size_t>(keep), d.digits.size()));
    const bool roundUp = static_cast<size_t>(keep) < d.digits.size() && d.digits[static_cast<size_t>(keep)] >= '5';
    // Places beyond the 15 known digits become zeros.
    kept.resize(static_cast<size_t>(keep), '0');
    integerDigits = d.exponent;
    if (roundUp) {
        size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') kept[--i] = '0';
        if (i > 0) {
            ++kept[i - 1];
        } else {
            // The carry ran off the front: "999" became "000" and now "1000", with one more
            // integer digit, so 9.995 reads 10.00.
            kept.insert(kept.begin(), '1');
            ++integerDigits;
        }
    }
    // Restores the zeros between the point and the first digit: 0.005 at 2 decimals arrives as "1"
    // with integerDigits -1 and leaves as "01".
    if (integerDigits < 0) {
        kept.insert(0, static_cast<size_t>(-integerDigits), '0');
        integerDigits = 0;
    }
    return kept;
}

std::string groupThousands(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where a multiple of three digits remains: "1234567" gets one before the 2
        // and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace

std::string formatGeneral(double value) {
    if (const char* text = nonFiniteText(value)) return text;
    DecimalDigits d = decimalDigits(value);
    size_t count = d.digits.size();
    while (count > 1 && d.digits[count - 1] == '0') --count;
    const std::string_view digits(d.digits.data(), count);
    const int exponent = d.exponent;

    std::string out;
    if (value < 0) out += '-';
    if (exponent >= -3 && exponent <= 15) {
        if (d.digits[0] == '0') return "0";
        // For 0.00012 the digits are "12" and the exponent -3, so three zeros follow the point.
        if (exponent <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-exponent), '0');
            out += digits;
        } else if (count <= static_cast<size_t>(exponent)) {
            out += digits;
            out.append(static_cast<size_t>(exponent) - count, '0');
        } else {
            out += digits.substr(0, static_cast<size_t>(exponent));
            out += '.';
            out += digits.substr(static_cast<size_t>(exponent));
        }
        return out;
    }
    out += digits[0];
    if (count > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += 'E';
    // Moving from 0.ddd to d.ddd lowers the exponent by one: 0.00001 is held with exponent -4 and
    // prints as "1E-5".
    out += std::to_string(exponent - 1);
    return out;
}

bool isNumberPattern(std::string_view pattern) {
    PatternParts parts;
    return splitPattern(pattern, parts);
}

std::string formatNumber(std::string_view pattern, double value) {
    if (const char* text = nonFiniteText(value)) return text;
    PatternParts parts;
    if (!splitPattern(pattern, parts)) return formatGeneral(value);

    const int decimals = static_cast<int>(parts.fraction.size());
    // Decimals up to the last "0" are mandatory; those after it are dropped when zero. "0.0#" has
    // a minimum of 1, so 2.5 gives "2.5" and 2 gives "2.0".
    const size_t minDecimals = parts.fraction.find_last_of('0') + 1;  // npos + 1 == 0
    size_t minInteger = 0;
    for (char c : parts.integer) minInteger += c == '0';
    const bool grouped = parts.integer.find(',') != std::string_view::npos;

    int integerDigits = 0;
    const std::string digits = roundedDigits(decimalDigits(value), decimals, integerDigits);
    std::string integer = digits.substr(0, static_cast<size_t>(integerDigits));
    std::string fraction = digits.substr(static_cast<size_t>(integerDigits));
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    const size_t significant = integer.find_first_not_of('0');
    // Removing leading zeros first lets the pattern alone decide on them: 0.5 gives ".50" with
    // "#.00" and "0.50" with "0.00".
    integer.erase(0, significant == std::string::npos ? integer.size() : significant);
    if (integer.size() < minInteger) integer.insert(0, minInteger - integer.size(), '0');
    // Grouping follows padding so that padded zeros are grouped too: 5 with "0,000" gives "0,005".
    if (grouped) integer = groupThousands(integer);
    while (fraction.size() > minDecimals && fraction.back() == '0') fraction.pop_back();

    std::string out;
    // The sign depends on the rounded digits, so -0.001 with "0.00" gives "0.00". It stands before
    // the literal prefix.
    if (value < 0 && !zero) out += '-';
    out += parts.prefix;
    out += integer;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    out += parts.suffix;
    return out;
}

}  // namespace vusk::platform
