// J11 "BIZ001": the treatment query for a QR-code or identity-number text.
#include "core/call.h"
#include "identification/read_card.h"
#include "identification/treatment_answer.h"
#include "identification/treatment_query.h"
#include "identification/treatment_request.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"

namespace vusk::identification {

void HandleJ11(const core::Call& call, core::Services& services, std::string& reply) {
    const std::string hid = DefaultHid(call.hid);
    messages::TJ11InBean request;
    messages::XmlToBean(call.indata, request);
    if (request.MSG.HEAD.BIZ != kJ11TreatmentBusiness) return;

    const messages::TJ2InBean j2 = j11TreatmentRequest(request);
    J2FormReply form(j2.HEAD);
    TCardOut card;
    card.DKLX = dklx::kQrOrPlainId;
    card.SFZH = request.MSG.HEAD.V1;
    const J11Read read = j11Read(request.MSG.HEAD.V1);
    if (read.readType == 0) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("电子社保卡码或身份证号为空");
    } else {
        guardedCardRead(card, [&](TCardOut& c) { ReadCard(services, read.readType, read.data, false, c); });
    }
    if (card.Code != 1) {
        reply = form.failure("-1", card.ErrMsg);
        return;
    }
    answerTreatmentQuery(services, hid, j2, card, "", form, reply);
}

}  // namespace vusk::identification
