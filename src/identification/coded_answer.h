#pragma once
// CodedAnswer: the text a QR scan or a voucher-library call answers with:
// the result code in decimal, "^^", then the payload (everything after the
// first "^^", carets included). GBK.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vusk::identification {

inline constexpr char kCodedAnswerSeparator[] = "^^";

struct CodedAnswerParts {
    std::string codeText;  // as written before the first "^^"
    std::string payload;
};

// Nothing when the text holds no "^^" (found GBK-aware: a trail byte "^"
// belongs to its character).
std::optional<CodedAnswerParts> splitCodedAnswer(std::string_view text);

// The code text as a 32-bit decimal integer (an optional sign, then digits);
// throws vusk::Error for anything else, overflow included.
std::int32_t readCodeText(std::string_view codeText);

// The sign rule: 0 gives 1 (success), a negative code stays, a positive code
// is negated. Codes outside 32 bits have no rule: REQUIRES a 32-bit value.
std::int32_t applySignRule(std::int32_t code);

std::string makeCodedAnswer(std::string_view codeText, std::string_view payload);

}  // namespace vusk::identification
