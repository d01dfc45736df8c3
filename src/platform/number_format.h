#pragma once
// Number texts in the original platform's forms: the general form (15
// significant digits) and number patterns such as "0.00" and "#,##0.00".
#include <string>
#include <string_view>

namespace vusk::platform {

// The general form: 15 significant digits, plain notation for decimal exponents
// -3..15 of the 0.ddd form, otherwise d.dddE[-]x ("12.5", "0.00012", "1E-5",
// "1E15"); "NAN", "INF", "-INF" for values with no decimal form.
std::string formatGeneral(double value);

// A number pattern: optional literal text, then the digit part, then optional
// literal text. In the digit part "0" always gives a digit, "#" a digit only
// where it is significant, "," anywhere before the point groups the integer
// digits by thousands, and "." is the decimal point ("0.00", "#,##0.00",
// "0.##", "#.00元"). Sections (";"), quoted literals and exponents are not
// patterns. Literal text may hold GBK characters.
bool isNumberPattern(std::string_view pattern);

// `value` with `pattern`, rounded half away from zero on its 15-significant-
// digit decimal form, so 0.125 gives "0.13" and 1.005 gives "1.01" where
// printf's binary rounding gives "0.12" and "1.00". A result that rounds to
// zero has no minus sign. Values with no decimal form give "NAN", "INF",
// "-INF". REQUIRES: isNumberPattern(pattern).
std::string formatNumber(std::string_view pattern, double value);

}  // namespace vusk::platform
