#include "identification/handle_j8.h"

#include <exception>

#include "core/dispatcher.h"
#include "identification/read_card.h"
#include "identification/str_to_date.h"
#include "messages/message_xml.h"
#include "messages/reply_head.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::identification {
namespace {

platform::TDateTime readDate(const std::string& text, const std::string& name) {
    try {
        return StrToDateYMD(text);
    } catch (const Error& failure) {
        throw Error(name + failure.what());
    }
}

// The reply's business fields from a successful read; throws vusk::Error
// when a date is no yyyymmdd date.
messages::TJ8OutHead replyFields(const TCardOut& card) {
    messages::TJ8OutHead head;
    head.DKLX = card.DKLX;
    head.SBKID = card.SBKID;
    head.SBKH = card.SBKH;
    head.FKRQ = readDate(card.FKRQ, VUSK_GBK("发卡日期"));
    head.SFZH = card.SFZH;
    head.RYXM = card.RYXM;
    head.RYXB = card.RYXB;
    head.CSRQ = readDate(card.CSRQ, VUSK_GBK("出生日期"));
    return head;
}

}  // namespace

void InitJ8ReplyHead(const messages::TJ8InBean& request, messages::TJ8OutBean& reply) {
    messages::initReplyHead(request.HEAD, reply.HEAD);
}

void ReadSocialCardDirect(core::Services& services, const std::string&, bool pinCheck, TCardOut& card) {
    ReadCard(services, kReadSocialSecurityCard, "", pinCheck, card);
}

void HandleJ8(const core::Call& call, core::Services& services, std::string& reply) {
    messages::TJ8InBean request;
    messages::XmlToBean(call.indata, request);
    messages::TJ8OutBean answer;
    InitJ8ReplyHead(request, answer);
    const bool pinCheck = request.MSG.HEAD.PWD == "0";

    TCardOut card;
    guardedCardRead(card, [&](TCardOut& read) { ReadSocialCardDirect(services, call.hid, pinCheck, read); });
    if (card.Code == 1) {
        try {
            answer.MSG.HEAD = replyFields(card);
            answer.HEAD.ErrCode = "0";
        } catch (const std::exception& failure) {
            // A date the reply cannot carry fails the read instead of losing it.
            card.Code = -1;
            card.ErrMsg = failure.what();
        }
    }
    if (card.Code != 1) answer.HEAD.ErrDetail = card.ErrMsg;
    reply = messages::BeanToXml(answer);
}

}  // namespace vusk::identification
