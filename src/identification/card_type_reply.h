#pragma once
// The card type inserted into a successful treatment reply for the caller
// systems that ask for it. Texts are GBK.
#include <string>
#include <string_view>

namespace vusk::identification {

// Whether `callerCode` is one of the codes of `callerList` (codes separated
// by ",", each trimmed, empty entries ignored; exact, case-sensitive match).
// An empty caller code is never listed.
bool isListedCaller(std::string_view callerList, std::string_view callerCode);

// The reply as a listed caller receives it: trimmed of bytes up to 32 at both
// ends, every LF removed (CR kept), every run of blanks of even length removed
// and every odd run made one blank (values included), then "<DKLX>", `dklx`
// and "</DKLX>" right after the first "<MSG><HEAD>". A reply without that
// text comes back unchanged. One pass over the text.
std::string insertCardType(std::string_view reply, std::string_view dklx);

}  // namespace vusk::identification
