#include "core/handle_j4.h"

#include "core/helpers.h"
#include "messages/message_xml.h"
#include "messages/reply_head.h"

namespace vusk::core {

void InitJ4ReplyHead(const messages::TJ4InBean& request, messages::TJ4OutBean& reply) {
    messages::initReplyHead(request.HEAD, reply.HEAD);
}

void HandleJ4(const Call& call, Services&, std::string& reply) {
    messages::TJ4InBean request;
    messages::XmlToBean(call.indata, request);
    messages::TJ4OutBean answer;
    InitJ4ReplyHead(request, answer);
    answer.MSG.HEAD.IP = GetLocalIP();
    answer.HEAD.ErrCode = "0";
    reply = messages::BeanToXml(answer);
}

}  // namespace vusk::core
