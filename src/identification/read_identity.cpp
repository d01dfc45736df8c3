#include "identification/read_identity.h"

#include <exception>

#include "core/dispatcher.h"
#include "core/error_reply.h"
#include "core/helpers.h"
#include "core/process_state.h"
#include "core/services.h"
#include "core/settings.h"
#include "core/xml_reply_json.h"
#include "identification/read_card_token.h"
#include "identification/treatment_after_read.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::identification {

std::string identityRequestXml(int flag) {
    return std::string("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>01.01</VER><APP>J1</APP>"
                       "<WorkDate>20111103</WorkDate><Reserve></Reserve><ErrCode>0</ErrCode><ErrDetail></ErrDetail>"
                       "</HEAD> <MSG><HEAD><PWD>") +
           (flag == 0 ? "1" : "0") + "</PWD></HEAD></MSG></DATA>";
}

bool containsStopMarker(std::string_view reply) {
    for (const std::string* marker : {&VUSK_GBK("用户放弃"), &VUSK_GBK("重新扫码"), &VUSK_GBK("格式异常"),
                                      &VUSK_GBK("密码"), &VUSK_GBK("PIN校验")}) {
        if (platform::gbk::find(reply, *marker) != std::string_view::npos) return true;
    }
    return false;
}

std::string ReadIdentity(core::Services& services, std::string_view hid, int flag) {
    core::LastHid() = std::string(hid);
    core::LoadSettings();
    const std::string ip = core::GetLocalIP();
    std::string reply;
    services.dispatch(core::makeBizbussEnvelope(hid, "J21", ip, identityRequestXml(flag)), reply);
    if (!containsStopMarker(reply)) {
        try {
            QueryTreatmentAfterRead(services, hid, reply, ip, flag != 0);
        } catch (const std::exception&) {
            // The identity answer never depends on the treatment query.
        }
    }
    std::string json = core::DecodeUnicodeEscapes(core::XmlReplyToJson(reply));
    std::string token;
    if (!containsStopMarker(json)) {
        try {
            token = TokenForJsonReply(hid, json, services.operatorUi());
        } catch (const std::exception&) {
            token.clear();
        }
    }
    return insertTokenIntoJsonReply(json, token);
}

std::string identityErrorReply(std::string_view detail) {
    return insertTokenIntoJsonReply(core::DecodeUnicodeEscapes(core::XmlReplyToJson(core::MakeErrorReply("J21", -1, detail))),
                                    "");
}

void presetCredentialChoice(int preset) { core::CardTypePreset() = preset == 0 ? -1 : preset; }

}  // namespace vusk::identification
