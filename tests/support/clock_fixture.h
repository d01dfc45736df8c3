#pragma once
// A fixed local wall clock for tests.
#include <chrono>
#include <ctime>

#include "platform/datetime.h"

namespace vusk::test {

// The time point of a local date and time.
inline std::chrono::system_clock::time_point localTimePoint(int year, int month, int day, int hour = 0,
                                                            int minute = 0, int second = 0, int millisecond = 0) {
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&parts)) + std::chrono::milliseconds(millisecond);
}

// Holds the clock at one instant while it lives.
class FixedClock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point at) : at_(at) {
        platform::setClockForTesting([this] { return at_; });
    }
    ~FixedClock() { platform::setClockForTesting({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(std::chrono::system_clock::time_point at) { at_ = at; }

private:
    std::chrono::system_clock::time_point at_;
};

}  // namespace vusk::test
