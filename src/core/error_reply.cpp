#include "core/error_reply.h"

namespace vusk::core {

std::string BuildReplyXml(std::string_view ver, std::string_view reserve, std::string_view app,
                          platform::TDateTime date, int errCode, std::string_view errDetail) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>";
    xml.append(ver.empty() ? std::string_view("1.0") : ver);
    xml.append("</VER><APP>").append(app);
    xml.append("</APP><WorkDate>").append(platform::formatDateTime("yyyymmdd", date));
    xml.append("</WorkDate><Reserve>").append(reserve);
    xml.append("</Reserve><ErrCode>").append(std::to_string(errCode));
    xml.append("</ErrCode><ErrDetail>").append(errDetail);
    xml.append("</ErrDetail></HEAD></DATA>");
    return xml;
}

std::string MakeErrorReply(std::string_view app, int code, std::string_view detail) {
    return BuildReplyXml({}, {}, app, platform::nowDateTime(), code, detail);
}

}  // namespace vusk::core
