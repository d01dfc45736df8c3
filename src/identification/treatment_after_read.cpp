#include "identification/treatment_after_read.h"

#include "core/dispatcher.h"
#include "core/process_state.h"
#include "core/services.h"
#include "core/settings.h"
#include "identification/treatment_query.h"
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

void QueryTreatmentAfterRead(core::Services& services, std::string_view hid, std::string_view j1Reply,
                             std::string_view ip, bool flag) {
    core::LastHid() = std::string(hid);
    if (!wantsTreatmentQuery(j1Reply, flag)) return;
    const std::string request = treatmentRequestFromJ1Reply(j1Reply, platform::nowDateTime());
    std::string answer;
    services.dispatch(core::makeBizbussEnvelope(hid, "I2", ip, request), answer);
    // The dialog's result is dropped: the identity reply stays as it was.
    ShowTreatmentIfOk(services.operatorUi(), answer);
}

}  // namespace vusk::identification
