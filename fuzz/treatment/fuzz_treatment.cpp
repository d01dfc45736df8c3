// Any I1 reply through the treatment dialog's rules (load, preselection, a
// few operator actions, the write-back) and through the card-type insertion:
// nothing may crash, hang or read out of bounds, and the rules' promises hold.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "identification/treatment_dialog.h"
#include "identification/treatment_query.h"
#include "messages/message_xml.h"
#include "platform/error.h"

namespace {

using vusk::identification::TF_display;

void require(bool condition) {
    if (!condition) std::abort();
}

void driveDialog(const std::string& text, std::string_view actions) {
    vusk::messages::TI1OutBean reply;
    vusk::messages::XmlToBean(text, reply);  // every I1 field is text: nothing throws
    TF_display dialog(reply, {.lastHid = [] { return std::string("H1|key"); },
                              .claimPageAddress = [] { return std::string("http://h:1"); },
                              .open = [](const std::string& url) { require(url.rfind("http://h:1?name=", 0) == 0); },
                              .tell = [](const std::string&) {}});
    dialog.FormShow();
    for (const char byte : actions) {
        const auto action = static_cast<std::uint8_t>(byte);
        const size_t index = action >> 2;
        switch (action & 3) {
            case 0: dialog.chooseType(index); break;
            case 1: dialog.clickCategory(index); break;
            case 2: dialog.clickDisease(index); break;
            default: dialog.claim(); break;
        }
        const auto& state = dialog.state();
        size_t checkedCategories = 0;
        for (const auto& item : state.categories) checkedCategories += item.checked ? 1 : 0;
        require(checkedCategories <= 1);
        require(state.selectedType < static_cast<int>(state.insuranceTypes.size()));
    }
    const size_t before = reply.MSG.DETAIL.count();
    dialog.writeChoice(reply);
    require(reply.MSG.DETAIL.count() <= before);
    (void)vusk::messages::BeanToXml(reply);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vusk::core::mutableSettingsForTesting().CardTypeCallers = "HIS";
    // The input's last byte counts (modulo 9) the action bytes before it, in
    // reverse order; the reply is the rest.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t count = 0;
    if (!input.empty()) {
        count = std::min<size_t>(static_cast<std::uint8_t>(input.back()) % 9, input.size() - 1);
        input.remove_suffix(1);
    }
    const std::string actions(input.rbegin(), input.rbegin() + static_cast<std::ptrdiff_t>(count));
    const std::string text(input.substr(0, input.size() - count));

    vusk::identification::TCardOut card;
    card.DKLX = "5";
    const std::string listed = vusk::identification::AddCardTypeToReply("HIS", text, card);
    if (listed != text) {
        require(listed.find('\n') == std::string::npos);
        require(listed.find("  ") == std::string::npos);
        require(listed.find("<MSG><HEAD><DKLX>5</DKLX>") != std::string::npos);
    }

    driveDialog(text, actions);
    return 0;
}
