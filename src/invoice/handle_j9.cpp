/*
 * Carries one J9 call from request XML to reply XML. The reply head is prepared first with the
 * failure code, PrintInvoice then fills the report, and only its success changes the code to "0"
 * and sends the report to the printer or the preview.
 */
#include "invoice/handle_j9.h"

#include "invoice/print_invoice.h"
#include "messages/message_xml.h"
#include "messages/reply_head.h"
#include "report/report.h"

namespace vusk::invoice {

void InitJ9ReplyHead(const messages::TJ9InBean& request, messages::TJ9OutBean& reply) {
    messages::initReplyHead(request.HEAD, reply.HEAD);
}

void HandleJ9(const core::Call& call, core::Services& services, std::string& reply) {
    messages::TJ9InBean request;
    messages::XmlToBean(call.indata, request);
    messages::TJ9OutBean answer;
    InitJ9ReplyHead(request, answer);

    report::Report report;
    std::string error;
    if (PrintInvoice(request, report, error)) {
        answer.HEAD.ErrCode = "0";
        if (request.MSG.HEAD.DISPLAY == "0") {
            report.print(services.operatorUi());
        } else {
            report.showPreview(services.operatorUi());
        }
    } else {
        // ErrCode is not touched here and keeps what InitJ9ReplyHead gave it.
        answer.HEAD.ErrDetail = error;
    }
    reply = messages::BeanToXml(answer);
}

}  // namespace vusk::invoice
