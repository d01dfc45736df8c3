#pragma once
// Local time and the TDateTime form: days from 1899-12-30 00:00 as a double,
// the fraction being the time of day (for negative values the fraction's
// magnitude is the time of day, as the original platform treats it).
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace vusk::platform {

using TDateTime = double;

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
};

// Calendar checks and conversions; the try forms return false on an
// impossible date or time, the plain forms throw vusk::Error.
bool isValidDate(int year, int month, int day);
bool tryEncodeDate(int year, int month, int day, TDateTime& out);
bool tryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out);
bool tryEncodeDateTime(const DateTimeParts& parts, TDateTime& out);
TDateTime encodeDate(int year, int month, int day);
TDateTime encodeDateTime(const DateTimeParts& parts);
DateTimeParts decodeDateTime(TDateTime value);

// The local wall clock. Tests may put a fixed clock in its place.
using ClockSource = std::function<std::chrono::system_clock::time_point()>;
void setClockForTesting(ClockSource source);  // empty function restores the real clock
std::chrono::system_clock::time_point clockNow();
DateTimeParts localNow();
TDateTime nowDateTime();
TDateTime todayDate();  // local date at midnight

// Formats with the pattern letters of the original platform: yyyy, yy, mm, dd,
// hh, nn, ss, zzz, zz (at least two digits) and z, the rest copied; "mm"
// after "hh" (literals between them allowed) is minutes.
std::string formatDateTime(std::string_view pattern, TDateTime value);
std::string formatDateTime(std::string_view pattern, const DateTimeParts& parts);

// Process-wide date settings (the first date read of a message sets them).
struct DateFormatSettings {
    char dateSeparator = '/';
    std::string shortDateFormat = "yyyy/m/d";
    std::string longTimeFormat = "h:nn:ss";
};
DateFormatSettings& processDateSettings();

}  // namespace vusk::platform
