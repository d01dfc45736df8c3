// The readers of outside text: the card driver's answer, CodedAnswer and the
// voucher answer, and the voucher request built around a hostile value. None
// may crash or read past its input; what each promises is checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "identification/card_answer.h"
#include "identification/coded_answer.h"
#include "identification/text_readers.h"
#include "identification/voucher_requests.h"
#include "json/reader.h"
#include "platform/error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vusk::identification;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    TCardOut card;
    try {
        ParseCardAnswer(text, card);
        if (card.Code != 1 || !card.SBKID.ends_with('|') || card.CSRQ.size() != 8) std::abort();
    } catch (const vusk::Error&) {
        if (card.Code != 0) std::abort();  // a refused answer leaves the record
    }

    if (const auto parts = splitCodedAnswer(text)) {
        if (parts->codeText.size() + 2 + parts->payload.size() != text.size()) std::abort();
        try {
            if (applySignRule(readCodeText(parts->codeText)) == 0) std::abort();
        } catch (const vusk::Error&) {
        }
    }

    TCardOut voucher;
    try {
        ParseVoucherAnswer(text, voucher);
        if (voucher.Code == 0) std::abort();  // the sign rule never gives 0
    } catch (const vusk::Error&) {
    }

    // Whatever the value, the request keeps its members and their names.
    const VoucherRequestValues values{std::string(text), "01", "d", "0001", "o", std::string(text)};
    const auto request = vusk::json::parse(BuildVoucherRequest(values, kTransEcQuery));
    if (!request || request->size() != 3 || request->textOf("transType") != kTransEcQuery) std::abort();
    const vusk::json::Value* inner = request->find("data");
    if (!inner || inner->size() != 6 || inner->textOf("officeId") != "01") std::abort();
    return 0;
}
