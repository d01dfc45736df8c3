#include "invoice/amount_in_words.h"

#include <cmath>

#include "platform/encoding.h"
#include "platform/number_format.h"

namespace vusk::invoice {
namespace {

// Every character of these texts is one UTF-16 unit, so positions count characters.
constexpr std::u16string_view kNumerals = u"零壹贰叁肆伍陆柒捌玖";
constexpr std::u16string_view kUnits = u"分角元拾佰仟万拾佰仟亿拾";

char16_t numeral(char digit) { return kNumerals[static_cast<size_t>(digit - '0')]; }

void replaceFirst(std::u16string& text, std::u16string_view from, std::u16string_view to) {
    const size_t at = text.find(from);
    if (at != std::u16string::npos) text.replace(at, from.size(), to);
}

// Below 10^8: the digits read from fen upwards, then the folding rules, as
// the invoices have always printed them. `digits` has no point: "100007".
std::u16string foldedReading(const std::string& digits) {
    std::u16string raw;
    for (size_t i = 0; i < digits.size(); ++i) {
        const char digit = digits[digits.size() - 1 - i];
        std::u16string piece(1, numeral(digit));
        if (i < kUnits.size()) {
            const char16_t unit = kUnits[i];
            const bool silent = digit == '0' && (unit == u'拾' || unit == u'佰' || unit == u'仟' || unit == u'角');
            if (!silent) piece += unit;
        }
        raw.insert(0, piece);
    }
    replaceFirst(raw, u"零元", u"元零");
    for (size_t at = raw.find(u"零零"); at != std::u16string::npos; at = raw.find(u"零零")) raw.replace(at, 2, u"零");
    replaceFirst(raw, u"零亿", u"亿");
    replaceFirst(raw, u"零万", u"万");
    replaceFirst(raw, u"零元", u"元");
    replaceFirst(raw, u"零分", u"整");
    return raw;
}

// A whole number of up to four digits, no leading zero: 1010 gives 壹仟零壹拾.
std::u16string readGroup(std::string_view digits) {
    static constexpr std::u16string_view kGroupUnits[] = {u"", u"拾", u"佰", u"仟"};
    std::u16string out;
    bool pendingZero = false;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] == '0') {
            pendingZero = true;
            continue;
        }
        if (pendingZero) out += u'零';
        pendingZero = false;
        out += numeral(digits[i]);
        out += kGroupUnits[digits.size() - 1 - i];
    }
    return out;
}

std::string_view withoutLeadingZeros(std::string_view digits) {
    const size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// A whole number above zero, no leading zero, split at `groupDigits` into the
// part above `unit` and the part below it; the lower part is read by `below`.
template <class ReadBelow>
std::u16string readSplit(std::string_view digits, size_t groupDigits, std::u16string_view unit, ReadBelow below) {
    if (digits.size() <= groupDigits) return below(digits);
    const std::string_view high = digits.substr(0, digits.size() - groupDigits);
    const std::string_view low = digits.substr(digits.size() - groupDigits);
    std::u16string out = readSplit(withoutLeadingZeros(high), groupDigits, unit, below);
    out += unit;
    const std::string_view rest = withoutLeadingZeros(low);
    if (rest.empty()) return out;
    if (rest.size() < low.size()) out += u'零';
    return out + below(rest);
}

std::u16string readBelowYi(std::string_view digits) { return readSplit(digits, 4, u"万", readGroup); }
std::u16string readWhole(std::string_view digits) { return readSplit(digits, 8, u"亿", readBelowYi); }

// From 10^8 on: the standard reading, yuan, then jiao and fen.
std::u16string standardReading(const std::string& integer, char jiao, char fen) {
    std::u16string out = readWhole(withoutLeadingZeros(integer)) + u"元";
    if (jiao == '0' && fen == '0') return out + u"整";
    if (jiao == '0') return out + u"零" + numeral(fen) + u"分";
    out += numeral(jiao);
    out += u'角';
    if (fen == '0') return out + u"整";
    return out + numeral(fen) + u"分";
}

std::string toGbk(const std::u16string& text) { return platform::utf16ToGbk(text); }

}  // namespace

std::string AmountInWords(double amount) {
    if (!std::isfinite(amount)) amount = 0;
    if (amount > -0.01 && amount < 0.01) return toGbk(u"零元整");

    const std::string formatted = platform::formatNumber("0.00", std::fabs(amount));  // "1000.07"
    const std::string integer = formatted.substr(0, formatted.size() - 3);
    if (integer.size() > 8) {
        const std::u16string text = standardReading(integer, formatted[formatted.size() - 2], formatted.back());
        return toGbk(amount < 0 ? u"负" + text : text);
    }

    std::u16string text = foldedReading(integer + formatted.substr(formatted.size() - 2));
    if (amount < 0) return toGbk(u"负" + text);
    if (text.starts_with(u"元零")) text.insert(0, u"零");
    const size_t yuan = text.find(u'元');
    const size_t jiao = text.find(u'角');
    if (yuan != std::u16string::npos && jiao != std::u16string::npos && jiao == yuan + 3) text.erase(yuan + 1, 1);
    return toGbk(text);
}

}  // namespace vusk::invoice
