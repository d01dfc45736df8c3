#include "identification/voucher_call.h"

#include <exception>

#include "backend/secret_mask.h"
#include "core/card_trace.h"
#include "platform/encoding.h"
#include "ui/operator.h"

namespace vusk::identification {

const std::string& voucherNetworkFailureText() {
    return VUSK_GBK(
        "医保电子凭证网络不通，请查看c:\\windows\\system32(或syswow64)\\vusk.ini中[医保电子凭证->请求地址]配置");
}

VoucherReply withVoucherLibrary(VoucherLibrary& library, VoucherVersionRule rule,
                                const std::function<VoucherReply(LoadedVoucherLibrary&)>& calls) {
    std::unique_ptr<LoadedVoucherLibrary> loaded = library.load();
    if (!loaded) return {"-8", VUSK_GBK("NationECCode.dll不存在")};
    const bool keep = rule == VoucherVersionRule::Keep1001Loaded && loaded->fileVersion() == "1.0.0.1";
    VoucherReply reply = loaded->hasNationEcTrans() ? calls(*loaded)
                                                    : VoucherReply{"-7", VUSK_GBK("函数NationEcTrans不存在")};
    if (keep) library.keepLoaded(std::move(loaded));
    return reply;
}

VoucherReply CallNationEcTrans(LoadedVoucherLibrary& library, ui::Operator& op, const std::string& address,
                               const std::string& request) {
    const ui::Modeless busy = op.busyCursor();
    VoucherReply reply;
    try {
        core::WriteCardTrace(request);
        reply.code = library.NationEcTrans(address, request, reply.answer);
        core::WriteCardTrace(backend::maskJsonMembers(reply.answer, "ecToken", backend::JsonTextEncoding::Gbk));
    } catch (const std::exception& failure) {
        reply = {"-10", voucherNetworkFailureText()};
        op.messageBox(reply.answer + "\r" + failure.what(), VUSK_GBK("提示"), ui::Buttons::Ok,
                      ui::Icon::Information);
    }
    return reply;
}

}  // namespace vusk::identification
