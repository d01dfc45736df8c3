#include "identification/handle_j1.h"

#include <exception>

#include "core/call.h"
#include "core/services.h"
#include "identification/birth_date.h"
#include "identification/card_out.h"
#include "identification/face_check_steps.h"
#include "identification/read_card.h"
#include "identification/read_card_token.h"
#include "identification/select_credential.h"
#include "identification/str_to_date.h"
#include "messages/message_xml.h"
#include "messages/reply_head.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

// The issue date, or today's date when the text is empty or no yyyymmdd date.
platform::TDateTime issueDate(const std::string& text) {
    if (platform::gbk::trim(text).empty()) return platform::todayDate();
    try {
        return StrToDateYMD(text);
    } catch (const std::exception&) {
        return platform::todayDate();
    }
}

// The birth date, or the one the identity number carries.
platform::TDateTime birthDate(const TCardOut& card) {
    try {
        return StrToDateYMD(card.CSRQ);
    } catch (const std::exception&) {
        return BirthDateFromIdNumber(card.SFZH);
    }
}

messages::TJ1OutHead replyFields(const TCardOut& card) {
    messages::TJ1OutHead head;
    head.DKLX = card.DKLX;
    head.SBKID = card.SBKID;
    head.SBKH = card.SBKH;
    head.FKRQ = issueDate(card.FKRQ);
    head.SFZH = card.SFZH;
    head.RYXM = card.RYXM;
    head.RYXB = card.RYXB;
    head.CSRQ = birthDate(card);
    head.TCDQDM = card.TCDQDM;
    head.EXT1 = card.EXT1;
    return head;
}

}  // namespace

void InitJ1ReplyHead(const messages::TJ1InBean& request, messages::TJ1OutBean& reply) {
    messages::initReplyHead(request.HEAD, reply.HEAD);
}

void HandleJ1(const core::Call& call, core::Services& services, std::string& reply, bool j21) {
    messages::TJ1InBean request;
    messages::XmlToBean(call.indata, request);
    messages::TJ1OutBean answer;
    InitJ1ReplyHead(request, answer);
    const bool pinCheck = request.MSG.HEAD.PWD == "0";

    TCardOut card;
    guardedCardRead(card, [&](TCardOut& read) { SelectCredentialAndReadCard(services, call.hid, pinCheck, read); });
    if (card.Code == 1) {
        answer.HEAD.ErrCode = "0";
        answer.MSG.HEAD = replyFields(card);
        answer.HEAD.Reserve = call.hid;
    } else {
        answer.HEAD.ErrCode = "-1";
        answer.HEAD.ErrDetail = card.ErrMsg;
    }
    reply = messages::BeanToXml(answer);

    ui::Operator& op = services.operatorUi();
    if (!j21) {
        const std::string token =
            FetchReadCardToken(answer.HEAD.Reserve, answer.MSG.HEAD.DKLX, answer.MSG.HEAD.SFZH, op);
        reply = insertTokenIntoXmlReply(reply, token);
    }
    RunFaceChecks(answer, reply, services.faceChecks, op);
}

}  // namespace vusk::identification
