#include "identification/voucher_export.h"

#include "core/call.h"
#include "core/services.h"
#include "core/settings.h"
#include "identification/coded_answer.h"
#include "identification/voucher_call.h"

namespace vusk::identification {

std::string NationEcCodeAnswer(core::Services& services, std::string_view input) {
    core::LoadSettings();
    const std::string request(input);
    const VoucherReply reply =
        withVoucherLibrary(services.voucherLibrary, VoucherVersionRule::FreeAlways, [&](LoadedVoucherLibrary& library) {
            return CallNationEcTrans(library, services.operatorUi(), core::settings().VoucherAddress, request);
        });
    return makeCodedAnswer(reply.code, reply.answer);
}

std::string voucherErrorAnswer(std::string_view detail) { return makeCodedAnswer("-1", detail); }

void HandleJ100(const core::Call& call, core::Services& services, std::string& reply) {
    std::string answer = NationEcCodeAnswer(services, call.indata);
    const std::optional<CodedAnswerParts> parts = splitCodedAnswer(answer);
    reply = parts ? parts->payload : std::move(answer);
}

}  // namespace vusk::identification
