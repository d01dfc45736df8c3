#pragma once
// The result member `code` of a voucher-library answer, shared by the voucher
// reader and the face-scan authorisation.
#include <cstdint>
#include <optional>
#include <string>

#include "json/value.h"

namespace vusk::identification {

// 2000: the national service did not answer in time.
inline constexpr std::int32_t kVoucherTimeoutCode = 2000;

// `code` of an answer object: a missing member counts as 0; an integer, or a
// text holding a decimal integer, within 32 bits. Nothing for anything else.
std::optional<std::int32_t> voucherResultCode(const json::Value& answer);

// The failure text of a non-zero code: the fixed time-out text for 2000, else
// `message` + "[" + `code` as written + "]".
std::string voucherFailureText(const json::Value& answer, std::int32_t code);

}  // namespace vusk::identification
