#pragma once
// The card-reading trace: one line per event into "d:\ReadCard\{YYYYMM}vusk.txt",
// written only while TSettings.TraceSwitch is on. Never reports a failure.
#include <string_view>

namespace vusk::core {

void WriteCardTrace(std::string_view text) noexcept;
void TraceCard(std::string_view text) noexcept;  // same as WriteCardTrace

}  // namespace vusk::core
