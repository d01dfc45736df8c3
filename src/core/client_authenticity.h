#pragma once
// The client-authenticity rule: the `bussid` that proves to the back end that
// a call comes from this library. The library computes it at every settings
// load and the back end (here the simulator) recomputes it to check a call.
//
// Rule: take the text  seed + "|" + versionDigits + "|" + yyyymmdd, where
// versionDigits are the decimal digits of the version text in order
// ("1.1.2023.816" gives "112023816") and yyyymmdd the local date; hash its
// bytes with 64-bit FNV-1a (offset 14695981039346656037, prime
// 1099511628211); the bussid is that hash modulo 10^10 in decimal, without
// leading zeros ("0" for zero): at most ten digits.
#include <string>
#include <string_view>

namespace vusk::core {

std::string versionDigits(std::string_view versionText);
std::string computeBussid(std::string_view seed, std::string_view versionText, std::string_view yyyymmdd);

}  // namespace vusk::core
