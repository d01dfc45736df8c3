#pragma once
// The birth date an identity number carries, for a card record without one.
#include <string_view>

#include "platform/datetime.h"

namespace vusk::identification {

// 18 characters: year 7-10, month 11-12, day 13-14; 15 characters: year "19"
// + 7-8, month 9-10, day 11-12; the date at 00:00. Any other length, a part
// that is not all digits, or an impossible date gives the current local date
// and time. Never throws.
platform::TDateTime BirthDateFromIdNumber(std::string_view idNumber);

}  // namespace vusk::identification
