/*
 * Splits and builds texts such as "0^^data", and turns their code part into a checked number and
 * then into the record's success or failure code. Splitting does not look at the code, so a
 * malformed one surfaces only in readCodeText.
 */
#include "identification/coded_answer.h"

#include <cstdint>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"

namespace vusk::identification {

std::optional<CodedAnswerParts> splitCodedAnswer(std::string_view text) {
    const size_t at = platform::gbk::find(text, kCodedAnswerSeparator);
    if (at == std::string_view::npos) return std::nullopt;
    // "0^^a^^b" gives "0" and "a^^b".
    return CodedAnswerParts{std::string(text.substr(0, at)), std::string(text.substr(at + 2))};
}

std::int32_t readCodeText(std::string_view codeText) {
    std::string_view digits = codeText;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);
    std::int64_t value = 0;
    bool valid = !digits.empty();
    for (char c : digits) {
        // Tested before each digit is added, so the 64-bit value cannot overflow however long the
        // text is.
        if (c < '0' || c > '9' || value > (std::int64_t{1} << 31)) {
            valid = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (negative) value = -value;
    // The sign is applied first, so "-2147483648" passes while "2147483648" throws.
    if (!valid || value < INT32_MIN || value > INT32_MAX)
        throw Error("[" + std::string(codeText) + VUSK_GBK("]不是有效的结果码"));
    return static_cast<std::int32_t>(value);
}

std::int32_t applySignRule(std::int32_t code) {
    if (code == 0) return 1;
    // 5 becomes -5 and -5 stays. Negating towards the negative side is defined for every 32-bit
    // value.
    return code < 0 ? code : -code;
}

std::string makeCodedAnswer(std::string_view codeText, std::string_view payload) {
    std::string out;
    out.reserve(codeText.size() + 2 + payload.size());
    out.append(codeText).append(kCodedAnswerSeparator).append(payload);
    return out;
}

}  // namespace vusk::identification
