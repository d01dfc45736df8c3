/*
 * Uses localtime_r, which fills the caller's own struct rather than shared static storage.
 */
#include "platform/local_time.h"

namespace vusk::platform {

std::tm localCalendarTime(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

}  // namespace vusk::platform
