// Any I1 reply through the treatment dialog's rules (load, preselection, a
// few operator actions, the write-back) and through the card-type insertion:
// nothing may crash, hang or read out of bounds, and the rules' promises hold.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "identification/card_type_reply.h"
#include "identification/treatment_dialog.h"
#include "messages/message_xml.h"
#include "platform/error.h"

namespace {

using vusk::identification::TF_display;

void require(bool condition) {
    if (!condition) std::abort();
}

void driveDialog(const std::string& text, FuzzedDataProvider& actions) {
    vusk::messages::TI1OutBean reply;
    vusk::messages::XmlToBean(text, reply);  // every I1 field is text: nothing throws
    TF_display dialog(reply, {.lastHid = [] { return std::string("H1|key"); },
                              .claimPageAddress = [] { return std::string("http://h:1"); },
                              .open = [](const std::string& url) { require(url.rfind("http://h:1?name=", 0) == 0); },
                              .tell = [](const std::string&) {}});
    dialog.FormShow();
    while (actions.remaining_bytes() > 0) {
        const auto action = actions.ConsumeIntegral<std::uint8_t>();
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
    FuzzedDataProvider provider(data, size);
    // The input's last byte counts up to eight action bytes before it; the
    // reply is the rest.
    const auto count = provider.ConsumeIntegralInRange<std::uint8_t>(0, 8);
    std::string actionBytes;
    for (int i = 0; i < count; ++i) actionBytes += static_cast<char>(provider.ConsumeIntegral<std::uint8_t>());
    const std::string text = provider.ConsumeRemainingBytesAsString();

    const std::string listed = vusk::identification::insertCardType(text, "5");
    if (listed != text) {
        require(listed.find('\n') == std::string::npos);
        require(listed.find("  ") == std::string::npos);
        require(listed.find("<MSG><HEAD><DKLX>5</DKLX>") != std::string::npos);
    }

    FuzzedDataProvider actions(reinterpret_cast<const std::uint8_t*>(actionBytes.data()), actionBytes.size());
    driveDialog(text, actions);
    return 0;
}
