/*
 * Maps the keys of the scan entry to actions and accepts or refuses the entered text.
 */
#include "identification/code_entry.h"

#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::identification {

CodeEntryKey codeEntryKeyAction(int character) {
    if (character == 13) return CodeEntryKey::Confirm;
    if (character == 27) return CodeEntryKey::Cancel;
    return CodeEntryKey::Type;
}

const std::string& codeEntryCaption() { return VUSK_GBK("电子社保卡扫码"); }

const std::string& abandonedScanText() { return VUSK_GBK("放弃电子社保卡扫码"); }

ScanOutcome judgeScan(const std::optional<std::string>& entered) {
    // Trimming serves this test only; an accepted code keeps its surrounding blanks.
    if (!entered || platform::gbk::trim(*entered).empty()) return {std::nullopt, abandonedScanText()};
    // Counts bytes, blanks included: 1023 pass, 1024 are refused.
    if (entered->size() > kMaxScannedCodeBytes) return {std::nullopt, VUSK_GBK("电子社保卡扫码内容过长")};
    return {*entered, {}};
}

}  // namespace vusk::identification
