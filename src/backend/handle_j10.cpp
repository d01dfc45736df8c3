#include "backend/handle_j10.h"

#include "backend/http_post.h"
#include "json/reader.h"
#include "messages/message_xml.h"
#include "messages/reply_head.h"
#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::backend {

void InitJ10ReplyHead(const messages::TJ10InBean& request, messages::TJ10OutBean& reply) {
    messages::initReplyHead(request.HEAD, reply.HEAD);
}

void HandleJ10(const core::Call& call, core::Services&, std::string& reply) {
    messages::TJ10InBean request;
    messages::XmlToBean(call.indata, request);
    messages::TJ10OutBean answerBean;
    InitJ10ReplyHead(request, answerBean);

    const auto& in = request.MSG.HEAD;
    std::string answer;
    if (!PostFile(in.POSTURL, in.FILENAME, in.NAME, answer)) {
        answerBean.HEAD.ErrDetail = answer;
        reply = messages::BeanToXml(answerBean);
        return;
    }
    // The upload answer arrives as the service sent it, UTF-8 JSON; the
    // reader takes GBK text (a UTF-8 trail byte would pair with a backslash).
    const std::optional<json::Value> body = json::parse(platform::utf8ToGbk(answer));
    if (!body || !body->isObject()) throw Error(VUSK_GBK("上传服务的应答不是JSON对象"));
    if (body->textOf("code") == "200") {
        answerBean.HEAD.ErrCode = "0";
        answerBean.MSG.HEAD.URL = body->textOf("data");
    } else {
        answerBean.HEAD.ErrDetail = body->textOf("error");
    }
    reply = messages::BeanToXml(answerBean);
}

}  // namespace vusk::backend
