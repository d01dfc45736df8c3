/*
 * Picks year, month and day from fixed places of an 18- or 15-character number, then lets
 * tryEncodeDate refuse dates that do not exist; a failure on the way ends in the current time.
 */
#include "identification/birth_date.h"

namespace vusk::identification {
namespace {

// The digits at 0-based `pos`, `count` of them; false when any is no digit.
bool readNumber(std::string_view text, std::size_t pos, std::size_t count, int& out) {
    // Collected locally, so `out` keeps its old value when a character is refused.
    int value = 0;
    for (char c : text.substr(pos, count)) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

platform::TDateTime BirthDateFromIdNumber(std::string_view idNumber) {
    int year = 0, month = 0, day = 0;
    bool read = false;
    if (idNumber.size() == 18) {
        read = readNumber(idNumber, 6, 4, year) && readNumber(idNumber, 10, 2, month) && readNumber(idNumber, 12, 2, day);
    } else if (idNumber.size() == 15) {
        read = readNumber(idNumber, 6, 2, year) && readNumber(idNumber, 8, 2, month) && readNumber(idNumber, 10, 2, day);
        // "85" becomes 1985. This also runs after a failed read, where `read` keeps the year from
        // being used.
        year += 1900;
    }
    platform::TDateTime date = 0;
    if (read && platform::tryEncodeDate(year, month, day, date)) return date;
    return platform::nowDateTime();
}

}  // namespace vusk::identification
