// J2: the credential dialog, the treatment query and the treatment dialog.
#include "core/call.h"
#include "identification/read_card.h"
#include "identification/select_credential.h"
#include "identification/treatment_answer.h"
#include "identification/treatment_query.h"
#include "identification/treatment_request.h"
#include "messages/message_xml.h"

namespace vusk::identification {

void HandleJ2(const core::Call& call, core::Services& services, std::string& reply) {
    const std::string hid = DefaultHid(call.hid);
    messages::TJ2InBean request;
    messages::XmlToBean(call.indata, request);
    request.HEAD.VER = kMessageVersion;
    J2FormReply form(request.HEAD);

    TCardOut card;
    guardedCardRead(card, [&](TCardOut& c) {
        SelectCredentialAndReadCard(services, request.MSG.HEAD.YLJGDM, request.MSG.HEAD.PWD == "1", c);
    });
    if (card.Code != 1) {
        reply = form.failure("-1", card.ErrMsg);
        return;
    }
    answerTreatmentQuery(services, hid, request, card, request.MSG.HEAD.FROM, form, reply);
}

}  // namespace vusk::identification
