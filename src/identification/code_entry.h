#pragma once
// The rules of the QR entry dialog TF_dzsbk, into which the scanner types the
// patient's electronic social-security card code. Its view only collects the
// text; what counts as scanned is decided here.
#include <optional>
#include <string>
#include <string_view>

namespace vusk::identification {

// Longer scans are refused: the driver's look-up takes no more.
inline constexpr size_t kMaxScannedCodeBytes = 1023;

// What a key typed into the entry does: Enter (13) confirms, Escape (27)
// cancels, anything else is typed.
enum class CodeEntryKey { Type, Confirm, Cancel };
CodeEntryKey codeEntryKeyAction(int character);

// The outcome of one showing: the text as entered (untrimmed) when the
// dialog was confirmed with something other than blanks and control
// characters and within the size limit; otherwise the reason as text
// ("放弃电子社保卡扫码" for nothing scanned).
struct ScanOutcome {
    std::optional<std::string> code;
    std::string reason;
};
ScanOutcome judgeScan(const std::optional<std::string>& entered);

// "电子社保卡扫码", the dialog's caption.
const std::string& codeEntryCaption();

// "放弃电子社保卡扫码": the operator closed the entry without a code.
const std::string& abandonedScanText();

}  // namespace vusk::identification
