#include "identification/treatment_after_read.h"

#include "core/settings.h"
#include "messages/message_xml.h"
#include "platform/gbk_text.h"

namespace vusk::identification {

std::string treatmentRequestFromJ1Reply(std::string_view j1Reply, platform::TDateTime now) {
    const std::string request = platform::gbk::ireplaceAll(j1Reply, "<APP>J1</APP>", "<APP>I1</APP>");
    const std::string query = "<JYRQ>" + platform::formatDateTime("yyyymmddhhnnss", now) +
                              "</JYRQ><MZZYBZ>0</MZZYBZ><ZHCXBZ>0</ZHCXBZ>";
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = platform::gbk::ifind(request, "</CSRQ>", from)) != std::string::npos;) {
        const std::size_t end = at + 7;
        out.append(request, from, end - from);
        out += query;
        from = end;
    }
    out.append(request, from);
    return out;
}

bool wantsTreatmentQuery(std::string_view j1Reply, bool flag) {
    if (!flag || !core::settings().TreatmentDialogSwitch) return false;
    messages::TJ1OutBean reply;
    messages::XmlToBean(j1Reply, reply);
    return reply.HEAD.ErrCode == "0";
}

}  // namespace vusk::identification
