#pragma once
// An amount of money in Chinese capital numerals with yuan (元), jiao (角) and
// fen (分), as invoices print it: 1000.07 gives 壹仟元零柒分.
#include <string>

namespace vusk::invoice {

// GBK text. The amount is rounded to fen half away from zero; amounts
// strictly between -0.01 and 0.01 (and values with no decimal form) give
// 零元整, negative ones start with 负. Amounts of 10^8 and more are read with
// the 亿 group (壹亿零伍拾万元整).
std::string AmountInWords(double amount);

}  // namespace vusk::invoice
