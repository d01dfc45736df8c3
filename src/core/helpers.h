#pragma once
// Small operations several subsystems share. None keeps state between calls.
#include <string>
#include <string_view>
#include <vector>

#include "platform/datetime.h"

namespace vusk::core {

// The Windows system folder, without a trailing backslash.
std::string GetSystemDir();

// The workstation's IPv4 address in dotted decimal: the last of the resolver's
// addresses, or the eleventh when there are more; empty when the host name
// does not resolve. Never throws.
std::string GetLocalIP();
// The rule of GetLocalIP over a resolver's address list.
std::string chooseLocalAddress(const std::vector<std::string>& addresses);

// Reads an 18-digit identity number: birth date (characters 7-14), sex code
// ("1" when character 17 is odd, "2" when even) and age (this year minus the
// birth year). Any unreadable part gives the fallback 1997-01-01, "1", 20 for
// all three. Never throws.
void ParseIdNumber(std::string_view idNumber, platform::TDateTime& birthDate, std::string& sexCode, int& age);

// SerialNo: local time as yyyymmddhhnnss and six random digits (000000-999998).
std::string MakeSerialNo();

}  // namespace vusk::core
