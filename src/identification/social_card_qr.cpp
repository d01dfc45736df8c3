#include "core/process_state.h"
#include "identification/card_answer.h"
#include "identification/coded_answer.h"
#include "identification/device_readers.h"
#include "platform/encoding.h"

namespace vusk::identification {

void ParseSocialCardQr(CardDriver& driver, std::string_view codedAnswer, TCardOut& card) {
    const std::optional<CodedAnswerParts> parts = splitCodedAnswer(codedAnswer);
    if (!parts) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("电子社保卡扫码错误[-1]");
        return;
    }
    const std::int32_t code = readCodeText(parts->codeText);
    if (code != 0) {
        card.Code = applySignRule(code);
        card.ErrMsg = parts->payload + "[" + parts->codeText + "]";
        return;
    }
    DriverAnswer lookup = driver.iReadQRInfoBas(parts->payload, kQrLookupAnswerBytes);
    if (lookup.result == 12 || lookup.result == 1) {
        ParseCardAnswer(lookup.text, card);
        card.ErrMsg.clear();
        if (core::LastHid().empty()) card.DKLX = dklx::kQrOrPlainId;
        return;
    }
    card.ErrMsg = std::move(lookup.text);
    card.Code = -1;
}

}  // namespace vusk::identification
