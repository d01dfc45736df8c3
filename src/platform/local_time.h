#pragma once
// The operating system's time-zone rules: a moment as local calendar time.
#include <ctime>

namespace vusk::platform {

// The broken-down local time of `t` (localtime_r / localtime_s).
std::tm localCalendarTime(std::time_t t);

}  // namespace vusk::platform
