#include "backend/handle_j10.h"

#include "backend/http_post.h"
#include "json/reader.h"
#include "messages/message_xml.h"
#include "messages/reply_head.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::backend {

namespace {

// Enough of an answer that is no JSON to tell an error page from a proxy's.
constexpr std::size_t kAnswerCharsShown = 200;

}  // namespace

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
    const std::string gbkAnswer = platform::utf8ToGbk(answer);
    const std::optional<json::Value> body = json::parse(gbkAnswer);
    if (!body || !body->isObject()) {
        // The file may have been stored; the host is told what came back
        // rather than getting no reply at all.
        answerBean.HEAD.ErrDetail = VUSK_GBK("上传服务的应答不是JSON对象:") + platform::gbk::leftChars(gbkAnswer, kAnswerCharsShown);
        reply = messages::BeanToXml(answerBean);
        return;
    }
    if (body->textOf("code") == "200") {
        answerBean.HEAD.ErrCode = "0";
        answerBean.MSG.HEAD.URL = body->textOf("data");
    } else {
        answerBean.HEAD.ErrDetail = body->textOf("error");
    }
    reply = messages::BeanToXml(answerBean);
}

}  // namespace vusk::backend
