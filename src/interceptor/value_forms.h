#pragma once
// The forms in which the monitoring store writes and reads values: numbers as
// "0.#####", dates as their day ("yyyy-mm-dd", stored through datetime() as
// "yyyy-mm-dd 00:00:00"), and the reading of a stored date back.
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace vusk::interceptor {

// At most five decimals, rounded half away from zero on the value's shortest
// decimal form; no trailing zeros, no bare point, "." as decimal point, no
// thousands separator (12.5 -> "12.5", 3.0 -> "3", 0.1234567 -> "0.12346").
std::string formatStoredNumber(double value);

// The date part of a record's date as "yyyy-mm-dd".
std::string formatStoredDay(platform::TDateTime value);

// "yyyy-mm-dd", optionally followed by a blank and "hh:mm:ss", every part
// with all its digits; anything else gives the current local date and time.
platform::TDateTime ParseStoredDateTime(std::string_view text);

}  // namespace vusk::interceptor
