#include "core/helpers.h"

#include <algorithm>
#include <exception>

#include "platform/host_info.h"
#include "platform/random.h"
#include "platform/winpath.h"

namespace vusk::core {
namespace {

// The resolver's list is walked up to its eleventh entry at most.
constexpr std::size_t kMaxAddressesVisited = 11;

// Digits of `text` from the 1-based position `first`, `count` of them; false
// when any is missing or not a digit.
bool readDigits(std::string_view text, std::size_t first, std::size_t count, int& out) {
    if (text.size() < first - 1 + count) return false;
    int value = 0;
    for (std::size_t i = first - 1; i < first - 1 + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

}  // namespace

std::string GetSystemDir() { return platform::systemFolder(); }

std::string chooseLocalAddress(const std::vector<std::string>& addresses) {
    if (addresses.empty()) return {};
    return addresses[std::min(addresses.size(), kMaxAddressesVisited) - 1];
}

std::string GetLocalIP() {
    try {
        return chooseLocalAddress(platform::localIPv4Addresses());
    } catch (const std::exception&) {
        return {};
    }
}

void ParseIdNumber(std::string_view idNumber, platform::TDateTime& birthDate, std::string& sexCode, int& age) {
    int year = 0, month = 0, day = 0, sexDigit = 0;
    platform::TDateTime birth = 0;
    if (readDigits(idNumber, 7, 4, year) && readDigits(idNumber, 11, 2, month) &&
        readDigits(idNumber, 13, 2, day) && readDigits(idNumber, 17, 1, sexDigit) &&
        platform::tryEncodeDate(year, month, day, birth)) {
        birthDate = birth;
        sexCode.assign(1, sexDigit % 2 == 1 ? '1' : '2');
        age = platform::localNow().year - year;
        return;
    }
    birthDate = platform::encodeDate(1997, 1, 1);
    sexCode.assign(1, '1');
    age = 20;
}

std::string MakeSerialNo() {
    std::string serial = platform::formatDateTime("yyyymmddhhnnss", platform::localNow());
    platform::randomize();
    const std::int64_t draw = platform::randomBelow(999999);  // 0..999998
    const std::string sevenDigits = std::to_string(draw + 1000000);
    serial.append(sevenDigits, 1, 6);
    return serial;
}

}  // namespace vusk::core
