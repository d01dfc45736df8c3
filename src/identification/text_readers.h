#pragma once
// The readers that work on text the operator, a scanner or the voucher
// library supplied: read types 5, 7 and 9.
#include <string_view>

#include "identification/card_out.h"

namespace vusk::identification {

// Older than this many days, a child's identity number is refused (18 months).
inline constexpr int kInfantAgeLimitDays = 540;

// Read type 5: SFZH as given, DKLX "4", FKRQ and CSRQ today, Code 1.
void ReadPlainIdNumber(std::string_view idNumber, TCardOut& card);

// Read type 7: SFZH as given, DKLX "3", FKRQ and CSRQ today, Code 1; an
// identity number of exactly 18 characters (GBK characters) whose birth date
// (characters 7-14) lies more than 540 days from today, either way, gets
// Code 0 unless test mode is on. Throws vusk::Error when those characters are
// no possible date.
void ReadIdNumberInfant(std::string_view idNumber, TCardOut& card);

// Read type 9: a CodedAnswer whose payload is the voucher library's JSON
// answer. FKRQ, CSRQ and KYXQ become today once the code is read; a code-0
// payload that is not a JSON object with a readable `code` fails the read.
// Throws vusk::Error when the code text is no 32-bit decimal.
void ParseVoucherAnswer(std::string_view codedAnswer, TCardOut& card);

}  // namespace vusk::identification
