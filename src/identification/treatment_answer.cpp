#include "identification/treatment_answer.h"

#include <exception>

#include "identification/treatment_query.h"
#include "identification/treatment_request.h"
#include "messages/message_xml.h"

namespace vusk::identification {

J2FormReply::J2FormReply(const messages::TDataHead& requestHead) {
    auto& head = bean_.HEAD;
    head.VER = kMessageVersion;
    head.APP = requestHead.APP;
    head.WorkDate = requestHead.WorkDate;
    head.Reserve = requestHead.Reserve;
    head.ErrDetail = requestHead.ErrDetail;
    head.ErrCode = "-1";
}

std::string J2FormReply::failure(const std::string& errCode, const std::string& errDetail) {
    bean_.HEAD.ErrCode = errCode;
    bean_.HEAD.ErrDetail = errDetail;
    return messages::BeanToXml(bean_);
}

void answerTreatmentQuery(core::Services& services, const std::string& hid, const messages::TJ2InBean& request,
                          const TCardOut& card, const std::string& callerCode, J2FormReply& form,
                          std::string& reply) {
    try {
        std::string answer;
        QueryTreatmentI1(services, hid, request, card, answer);
        if (const std::string fault = i1ReplyFault(answer); !fault.empty()) {
            reply = form.failure("-1", fault);
            return;
        }
        messages::TI1OutBean head;
        messages::XmlToBean(answer, head);
        reply = head.HEAD.ErrCode == "0" ? AddCardTypeToReply(callerCode, answer, card)
                                         : form.failure(head.HEAD.ErrCode, head.HEAD.ErrDetail);
    } catch (const std::exception& error) {
        reply = form.failure("-1", error.what());
    }
}

}  // namespace vusk::identification
