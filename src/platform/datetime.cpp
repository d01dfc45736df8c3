#include "platform/datetime.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <mutex>

#include "platform/error.h"
#include "platform/gbk_text.h"
#include "platform/local_time.h"

namespace vusk::platform {
namespace {

constexpr double kMsPerDay = 86400000.0;

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Days from 0001-01-01 (day 1) in the proleptic Gregorian calendar.
long long dayNumber(int y, int m, int d) {
    long long yy = y - 1;
    long long n = yy * 365 + yy / 4 - yy / 100 + yy / 400;
    for (int i = 1; i < m; ++i) n += daysInMonth(y, i);
    return n + d;
}

const long long kEpochDayNumber = dayNumber(1899, 12, 30);

void civilFromDayNumber(long long n, int& y, int& m, int& d) {
    // n is 1-based from 0001-01-01; the civil-from-days inverse (H. Hinnant).
    long long z = n + 305;  // days from 0000-03-01 (0001-01-01 is day 306 of that count)
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yr = yoe + era * 400;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yr + (m <= 2 ? 1 : 0));
}

std::mutex clockMutex;
ClockSource& clockSource() {
    static ClockSource source;
    return source;
}

}  // namespace

bool isValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month);
}

bool tryEncodeDate(int year, int month, int day, TDateTime& out) {
    if (!isValidDate(year, month, day)) return false;
    out = static_cast<double>(dayNumber(year, month, day) - kEpochDayNumber);
    return true;
}

bool tryEncodeTime(int hour, int minute, int second, int millisecond, TDateTime& out) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        millisecond < 0 || millisecond > 999)
        return false;
    out = (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / kMsPerDay;
    return true;
}

bool tryEncodeDateTime(const DateTimeParts& p, TDateTime& out) {
    TDateTime date = 0, time = 0;
    if (!tryEncodeDate(p.year, p.month, p.day, date)) return false;
    if (!tryEncodeTime(p.hour, p.minute, p.second, p.millisecond, time)) return false;
    out = date < 0 ? date - time : date + time;
    return true;
}

TDateTime encodeDate(int year, int month, int day) {
    TDateTime out = 0;
    if (!tryEncodeDate(year, month, day, out)) throw Error("Invalid argument to date encode");
    return out;
}

TDateTime encodeDateTime(const DateTimeParts& parts) {
    TDateTime out = 0;
    if (!tryEncodeDateTime(parts, out)) throw Error("Invalid argument to date encode");
    return out;
}

DateTimeParts decodeDateTime(TDateTime value) {
    DateTimeParts p;
    if (!std::isfinite(value)) return p;
    double whole = std::trunc(value);
    long long ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    if (ms >= 86400000LL) {  // rounding carried into the next day
        ms -= 86400000LL;
        whole += value < 0 ? -1 : 1;
    }
    civilFromDayNumber(static_cast<long long>(whole) + kEpochDayNumber, p.year, p.month, p.day);
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

void setClockForTesting(ClockSource source) {
    std::lock_guard<std::mutex> lock(clockMutex);
    clockSource() = std::move(source);
}

std::chrono::system_clock::time_point clockNow() {
    {
        std::lock_guard<std::mutex> lock(clockMutex);
        if (clockSource()) return clockSource()();
    }
    return std::chrono::system_clock::now();
}

DateTimeParts localNow() {
    auto now = clockNow();
    auto secs = std::chrono::time_point_cast<std::chrono::seconds>(now);
    if (secs > now) secs -= std::chrono::seconds(1);
    const std::tm tm = localCalendarTime(std::chrono::system_clock::to_time_t(secs));
    DateTimeParts p;
    p.year = tm.tm_year + 1900;
    p.month = tm.tm_mon + 1;
    p.day = tm.tm_mday;
    p.hour = tm.tm_hour;
    p.minute = tm.tm_min;
    p.second = tm.tm_sec > 59 ? 59 : tm.tm_sec;
    p.millisecond = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(now - secs).count());
    return p;
}

TDateTime nowDateTime() { return encodeDateTime(localNow()); }

TDateTime todayDate() {
    DateTimeParts p = localNow();
    return encodeDate(p.year, p.month, p.day);
}

std::string formatDateTime(std::string_view pattern, TDateTime value) {
    return formatDateTime(pattern, decodeDateTime(value));
}

std::string formatDateTime(std::string_view pattern, const DateTimeParts& p) {
    std::string out;
    char buf[16];
    bool lastWasHour = false;
    size_t i = 0;
    auto count = [&](char c) {
        size_t n = 0;
        while (i + n < pattern.size() && (pattern[i + n] | 0x20) == c) ++n;
        return n;
    };
    while (i < pattern.size()) {
        char c = static_cast<char>(pattern[i] | 0x20);
        size_t n = 0;
        if (c == 'y') {
            n = count('y');
            if (n <= 2) std::snprintf(buf, sizeof buf, "%02d", p.year % 100);
            else std::snprintf(buf, sizeof buf, "%04d", p.year);
            out += buf;
            lastWasHour = false;
        } else if (c == 'm') {
            n = count('m');
            int v = lastWasHour ? p.minute : p.month;
            std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", v);
            out += buf;
            lastWasHour = false;
        } else if (c == 'd') {
            n = count('d');
            std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", p.day);
            out += buf;
            lastWasHour = false;
        } else if (c == 'h') {
            n = count('h');
            std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", p.hour);
            out += buf;
            lastWasHour = true;
        } else if (c == 'n') {
            n = count('n');
            std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", p.minute);
            out += buf;
            lastWasHour = false;
        } else if (c == 's') {
            n = count('s');
            std::snprintf(buf, sizeof buf, n >= 2 ? "%02d" : "%d", p.second);
            out += buf;
            lastWasHour = false;
        } else if (c == 'z') {
            // "z" unpadded, "zz" at least two digits, "zzz" (or more) three.
            n = count('z');
            std::snprintf(buf, sizeof buf, "%0*d", static_cast<int>(n < 3 ? n : 3), p.millisecond);
            out += buf;
            lastWasHour = false;
        } else {
            // Any other letter is a token of its own too: "mm" after it is a month.
            if (c >= 'a' && c <= 'z') lastWasHour = false;
            // A double-byte character is copied whole: its trail byte may be a letter.
            n = gbk::charLength(pattern, i);
            out.append(pattern.substr(i, n));
        }
        i += n;
    }
    return out;
}

DateFormatSettings& processDateSettings() {
    static DateFormatSettings settings;
    return settings;
}

}  // namespace vusk::platform
