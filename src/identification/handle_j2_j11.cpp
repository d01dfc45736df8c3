#include "identification/treatment_query.h"

#include <exception>

#include "core/call.h"
#include "core/services.h"
#include "identification/credential_dialog.h"
#include "identification/read_card.h"
#include "identification/treatment_request.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"

namespace vusk::identification {
namespace {

// The J2-form failure: only the head of a J2 reply.
struct J2Failure {
    messages::TJ2OutBean bean;

    explicit J2Failure(const messages::TDataHead& requestHead) {
        auto& head = bean.HEAD;
        head.VER = kMessageVersion;
        head.APP = requestHead.APP;
        head.WorkDate = requestHead.WorkDate;
        head.Reserve = requestHead.Reserve;
        head.ErrDetail = requestHead.ErrDetail;
        head.ErrCode = "-1";
    }
    std::string text(const std::string& errCode, const std::string& errDetail) {
        bean.HEAD.ErrCode = errCode;
        bean.HEAD.ErrDetail = errDetail;
        return messages::BeanToXml(bean);
    }
};

// After the I1 answer (the dialog, when it was shown, included): a sound
// success goes to the caller, anything else becomes the J2-form failure.
void answerFromI1Reply(const std::string& callerCode, const TCardOut& card, J2Failure& failure,
                       std::string& reply) {
    const std::string fault = i1ReplyFault(reply);
    if (!fault.empty()) {
        reply = failure.text("-1", fault);
        return;
    }
    messages::TI1OutBean answer;
    messages::XmlToBean(reply, answer);
    if (answer.HEAD.ErrCode == "0") {
        reply = AddCardTypeToReply(callerCode, reply, card);
    } else {
        reply = failure.text(answer.HEAD.ErrCode, answer.HEAD.ErrDetail);
    }
}

// The query from a read card on; any failure on the way (the dialog
// included) answers the J2-form failure rather than a half-done reply.
void queryAndAnswer(core::Services& services, const std::string& hid, const messages::TJ2InBean& request,
                    const TCardOut& card, const std::string& callerCode, J2Failure& failure, std::string& reply) {
    try {
        std::string answer;
        QueryTreatmentI1(services, hid, request, card, answer);
        answerFromI1Reply(callerCode, card, failure, answer);
        reply = std::move(answer);
    } catch (const std::exception& error) {
        reply = failure.text("-1", error.what());
    }
}

// A read that raises (a coded answer whose code is no number, a driver
// answer of too few items) fails the read with the error's text.
template <class Read>
void guardedRead(TCardOut& card, Read read) {
    try {
        read();
    } catch (const std::exception& error) {
        card.Code = -1;
        card.ErrMsg = error.what();
    }
}

}  // namespace

void HandleJ2(const core::Call& call, core::Services& services, std::string& reply) {
    const std::string hid = DefaultHid(call.hid);
    messages::TJ2InBean request;
    messages::XmlToBean(call.indata, request);
    request.HEAD.VER = kMessageVersion;
    J2Failure failure(request.HEAD);

    TCardOut card;
    guardedRead(card, [&] {
        SelectCredentialAndReadCard(services, request.MSG.HEAD.YLJGDM, request.MSG.HEAD.PWD == "1", card);
    });
    if (card.Code != 1) {
        reply = failure.text("-1", card.ErrMsg);
        return;
    }
    queryAndAnswer(services, hid, request, card, request.MSG.HEAD.FROM, failure, reply);
}

void HandleJ11(const core::Call& call, core::Services& services, std::string& reply) {
    const std::string hid = DefaultHid(call.hid);
    messages::TJ11InBean request;
    messages::XmlToBean(call.indata, request);
    if (request.MSG.HEAD.BIZ != kJ11TreatmentBusiness) return;

    const messages::TJ2InBean j2 = j11TreatmentRequest(request);
    J2Failure failure(j2.HEAD);
    TCardOut card;
    card.DKLX = dklx::kQrOrPlainId;
    card.SFZH = request.MSG.HEAD.V1;
    const J11Read read = j11Read(request.MSG.HEAD.V1);
    if (read.readType == 0) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("电子社保卡码或身份证号为空");
    } else {
        guardedRead(card, [&] { ReadCard(services, read.readType, read.data, false, card); });
    }
    if (card.Code != 1) {
        reply = failure.text("-1", card.ErrMsg);
        return;
    }
    queryAndAnswer(services, hid, j2, card, "", failure, reply);
}

}  // namespace vusk::identification
