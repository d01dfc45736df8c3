#include "identification/read_card.h"

#include <exception>
#include <string>

#include "core/card_trace.h"
#include "core/services.h"
#include "identification/device_readers.h"
#include "identification/social_security_card.h"
#include "identification/text_readers.h"
#include "platform/encoding.h"

namespace vusk::identification {
namespace {

void traceLabelled(const std::string& label, std::string_view value) {
    std::string line = label;
    line += '\t';
    line.append(value);
    core::TraceCard(line);
}

}  // namespace

void ReadCard(core::Services& services, int readType, std::string_view data, bool pinCheck, TCardOut& card) {
    card.Code = -1;
    core::TraceCard("");
    traceLabelled(VUSK_GBK("输入参数:读卡类别"), std::to_string(readType));
    traceLabelled(VUSK_GBK("输入参数:密码验证"), pinCheck ? VUSK_GBK("需要输入密码") : VUSK_GBK("不需要输入密码"));
    try {
        switch (readType) {
            case 1:
            case 2:
            case 3: card.ErrMsg = VUSK_GBK("读卡未实现"); break;
            case kReadSocialCardQr: ParseSocialCardQr(services.cardDriver, data, card); break;
            case kReadPlainIdNumber: ReadPlainIdNumber(data, card); break;
            case kReadIdCard: ReadIdCard(services.idCardDevice, card); break;
            case kReadIdNumberInfant: ReadIdNumberInfant(data, card); break;
            case kReadSocialSecurityCard:
                ReadSocialSecurityCard(services.cardDriver, services.operatorUi(), pinCheck, card);
                break;
            case kReadVoucher: ParseVoucherAnswer(data, card); break;
            default: break;
        }
    } catch (...) {
        // A reader may have set Code 1 before it raised (the infant rule
        // after its fields, the two-step read after the authentication
        // system): a raised error is never a read.
        card.Code = -1;
        throw;
    }
    LogCardResult(card, readType == kReadVoucher);
}

void guardedCardRead(TCardOut& card, const std::function<void(TCardOut&)>& read) {
    try {
        core::TraceCard(VUSK_GBK("开始读卡"));
        read(card);
        core::TraceCard(VUSK_GBK("结束读卡"));
    } catch (const std::exception& failure) {
        card.Code = -1;
        card.ErrMsg = failure.what();
    }
}

void LogCardResult(const TCardOut& card, bool secretCardId) noexcept {
    try {
        traceLabelled(VUSK_GBK("读卡返回返回结果:"), std::to_string(card.Code));
        traceLabelled(VUSK_GBK("读卡返回异常消息:"), card.ErrMsg);
        traceLabelled(VUSK_GBK("读卡返回读卡类型:"), card.DKLX);
        traceLabelled(VUSK_GBK("读卡返回社保卡ID:"), secretCardId && !card.SBKID.empty() ? "***" : card.SBKID);
        traceLabelled(VUSK_GBK("读卡返回社保卡号:"), card.SBKH);
        traceLabelled(VUSK_GBK("读卡返回发卡日期:"), card.FKRQ);
        traceLabelled(VUSK_GBK("读卡返回身份证号:"), card.SFZH);
        traceLabelled(VUSK_GBK("读卡返回人员姓名:"), card.RYXM);
        traceLabelled(VUSK_GBK("读卡返回出生日期:"), card.CSRQ);
    } catch (...) {
        // The trace never disturbs the read.
    }
}

}  // namespace vusk::identification
