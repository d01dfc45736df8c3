/*
 * Turns the selected dialog item into a read type, a card-type code and the data for the reader.
 * Two items are recognised by their text and the rest by position, so both the wording and the
 * order of the dialog's items matter here. The text tests run first and return at once.
 */
#include "identification/credential_choice.h"

#include "core/settings.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

// The read types of the readers the dialog's items lead to.
constexpr int kReadSocialCardQr = 4;
constexpr int kReadIdNumberInfant = 7;
constexpr int kReadSocialSecurityCard = 8;
constexpr int kReadVoucher = 9;

constexpr std::size_t kPoolingAreaLength = 6;

// Counts GBK characters, stepping by each one's byte length, so a two-byte character counts once.
std::size_t charCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += platform::gbk::charLength(text, i)) ++count;
    return count;
}

}  // namespace

std::optional<CredentialChoice> credentialChoice(const CredentialDialog& dialog, ui::Operator& op) {
    const int index = dialog.selectedIndex();
    // Also keeps the index valid for the items() access below.
    if (index < 0 || index >= CredentialDialog::kItemCount) return std::nullopt;
    const std::string& text = CredentialDialog::items()[static_cast<std::size_t>(index)];
    CredentialChoice choice;
    if (platform::gbk::find(text, VUSK_GBK("社会保障卡")) != std::string::npos) {
        choice.DKLX = "1";
        choice.readType = kReadSocialSecurityCard;
        return choice;
    }
    // Set after the social-security card branch has returned, so that choice carries no data.
    choice.data = dialog.userId();
    if (platform::gbk::find(text, VUSK_GBK("证件号码")) != std::string::npos) {
        choice.DKLX = "3";
        choice.readType = kReadIdNumberInfant;
        choice.typedIdentity = true;
        if (charCount(choice.data) >= kPoolingAreaLength) {
            choice.TCDQDM = core::settings().HomeRegionCode;
            if (core::settings().TestMode) {
                // The box starts with the typed number's first six characters, and its text
                // replaces the home-region code set above.
                std::string poolingArea = platform::gbk::leftChars(choice.data, kPoolingAreaLength);
                op.InputQueryBox("TCDQDM", "TCDQDM", poolingArea);
                choice.TCDQDM = poolingArea;
            }
        }
        choice.RYXM = dialog.personName();
        return choice;
    }
    static constexpr const char* kVoucherCardTypes[] = {"5", "6", "7"};
    if (index == 1) {
        choice.DKLX = "1";
        choice.readType = kReadSocialCardQr;
    } else {
        // Positions 2, 3 and 4 give "5", "6" and "7". Position 0 would index before the array, so
        // it must be an item that a text test above has already taken.
        choice.DKLX = kVoucherCardTypes[index - 2];
        choice.readType = kReadVoucher;
        choice.clearsPin = index == 4;
    }
    return choice;
}

}  // namespace vusk::identification
