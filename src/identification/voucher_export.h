#pragma once
// The voucher library for a host's own request: the export
// NationECCode_invoke and business type J100.
#include <string>
#include <string_view>

namespace vusk::core {
struct Call;
struct Services;
}  // namespace vusk::core

namespace vusk::identification {

// NationECCode_invoke's answer: the settings reloaded, the library loaded,
// one NationEcTrans call with `input` as the request (TSettings.VoucherAddress
// as the address), the library freed; the CodedAnswer code + "^^" + answer
// ("-8" and "-7" when the library or its entry is missing, "-10" when the
// call failed).
std::string NationEcCodeAnswer(core::Services& services, std::string_view input);

// A CodedAnswer of failure made by the library itself: "-1^^" and `detail`
// (an answer too long for the host's buffer, library/host_reply.h).
std::string voucherErrorAnswer(std::string_view detail);

// J100: indata through NationEcCodeAnswer; the reply is what follows the first
// "^^" (the library's answer or the failure text), the whole text when it has
// none. Carried whole, however long.
void HandleJ100(const core::Call& call, core::Services& services, std::string& reply);

}  // namespace vusk::identification
