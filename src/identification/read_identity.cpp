#include "identification/read_identity.h"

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

}  // namespace vusk::identification
