#pragma once
#include <string_view>

#include "platform/datetime.h"

namespace vusk::identification {

// yyyymmdd: characters 1-4 the year, 5-6 the month, 7-8 the day, each a
// decimal number (digits only; anything after the eighth is ignored). Throws
// vusk::Error when a part is no number or the date is impossible.
platform::TDateTime StrToDateYMD(std::string_view text);

}  // namespace vusk::identification
