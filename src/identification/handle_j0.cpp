#include "identification/handle_j0.h"

#include <exception>
#include <optional>

#include "core/call.h"
#include "core/services.h"
#include "identification/card_info_dataset.h"
#include "identification/handle_j1.h"
#include "identification/read_card_token.h"
#include "identification/treatment_after_read.h"
#include "messages/client_dataset.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "ui/operator.h"

namespace vusk::identification {

void HandleJ0(const core::Call& call, core::Services& services, std::string& reply) {
    std::string j21Reply;
    HandleJ1(call, services, j21Reply, true);
    const bool treatmentFlag = call.indata.find("<PWD>0</PWD>") != std::string::npos;

    messages::TJ1OutBean read;
    messages::XmlToBean(j21Reply, read);
    ui::Operator& op = services.operatorUi();
    if (read.HEAD.ErrCode != "0") {
        // A face check that was not passed refuses the read as J1 does.
        const bool faceCheckFailed = read.HEAD.ErrCode == "1";
        if (faceCheckFailed) read.MSG.HEAD = messages::TJ1OutHead();
        std::string text = read.HEAD.ErrDetail;
        if (faceCheckFailed && text.empty()) text = VUSK_GBK("实名认证失败");
        op.messageBox(text, VUSK_GBK("提示"), ui::Buttons::Ok, ui::Icon::Information);
    }

    messages::ClientDataSet dataset;
    DefineCardInfoDataSet(dataset);
    std::optional<std::string> token;
    try {
        token = FetchReadCardToken(read.HEAD.Reserve, read.MSG.HEAD.DKLX, read.MSG.HEAD.SFZH, op);
        read.HEAD.Reserve.clear();
    } catch (const std::exception&) {
        // RENPAG3 stays unset and Reserve stays.
    }
    appendCardInfoRow(dataset, read, token);
    reply = dataset.xmlDataPacket();

    const std::string j1 = messages::BeanToXml(read);
    if (platform::gbk::find(j1, VUSK_GBK("用户放弃")) != std::string::npos) return;
    try {
        QueryTreatmentAfterRead(services, call.hid, j1, call.ip, treatmentFlag);
    } catch (const std::exception&) {
        // The treatment query never changes the J0 reply.
    }
}

}  // namespace vusk::identification
