#include "identification/treatment_query.h"

#include "core/dispatcher.h"
#include "core/helpers.h"
#include "core/process_state.h"
#include "core/services.h"
#include "core/settings.h"
#include "identification/card_type_reply.h"
#include "identification/treatment_dialog.h"
#include "identification/treatment_request.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "ui/operator.h"

namespace vusk::identification {

std::string i1ReplyFault(std::string_view reply) {
    const std::string trimmed = platform::gbk::trim(reply);
    const std::string_view end = "</DATA>";
    if (trimmed.size() < end.size() ||
        !platform::gbk::iequals(std::string_view(trimmed).substr(trimmed.size() - end.size()), end))
        return VUSK_GBK("医保待遇查询返回报文不完整");
    messages::TI1OutBean answer;
    messages::XmlToBean(reply, answer);
    if (answer.HEAD.ErrCode.empty()) return VUSK_GBK("医保待遇查询返回报文无效：没有ErrCode");
    return {};
}

void DispatchI1Request(core::Services& services, const std::string& hid, const std::string& i1Xml,
                       std::string& reply) {
    services.dispatch(core::makeBizbussEnvelope(hid, "I2", core::GetLocalIP(), i1Xml), reply);
}

void QueryTreatmentI1(core::Services& services, const std::string& hid, const messages::TJ2InBean& request,
                      const TCardOut& card, std::string& reply) {
    DispatchI1Request(services, hid, messages::BeanToXml(buildI1Request(request, card)), reply);
    if (request.MSG.HEAD.DKXXBZ != "99") reply = ShowTreatmentIfOk(services.operatorUi(), reply);
}

std::string ShowTreatmentIfOk(ui::Operator& op, const std::string& reply) {
    if (!i1ReplyFault(reply).empty()) return reply;
    messages::TI1OutBean answer;
    messages::XmlToBean(reply, answer);
    if (answer.HEAD.ErrCode != "0") return reply;
    return ShowTreatmentDialog(op, reply);
}

std::string ShowTreatmentDialog(ui::Operator& op, const std::string& reply) {
    messages::TI1OutBean answer;
    messages::XmlToBean(reply, answer);
    TF_display dialog(answer,
                      {.lastHid = [] { return core::LastHid(); },
                       .claimPageAddress = [] { return core::settings().ClaimPageAddress; },
                       .open = [&op](const std::string& url) { op.openClaimPage(url); },
                       .tell = [&op](const std::string& message) {
                           op.messageBox(message, VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::Information);
                       }});
    dialog.FormShow();
    if (op.treatmentDialog(dialog)) {
        dialog.writeChoice(answer);
    } else {
        answer.HEAD.ErrCode = "1";
        answer.HEAD.ErrDetail = VUSK_GBK("用户放弃");
    }
    return messages::BeanToXml(answer);
}


std::string AddCardTypeToReply(std::string_view callerCode, std::string_view reply, const TCardOut& card) {
    if (!isListedCaller(core::settings().CardTypeCallers, callerCode)) return std::string(reply);
    return insertCardType(reply, card.DKLX);
}

}  // namespace vusk::identification
