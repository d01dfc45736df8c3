#include "backend/sbiz_call.h"

#include <exception>
#include <vector>

#include "backend/log4me.h"
#include "backend/sbiz_decode.h"
#include "backend/sbiz_remote_facede.h"
#include "backend/sbiz_timeouts.h"
#include "core/trans_log.h"
#include "core/transaction_serial.h"
#include "messages/message_xml.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"
#include "platform/random.h"

namespace vusk::backend {
namespace {

std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = platform::gbk::charLength(text, i);
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

// Whether the text reads as an integer the way the platform's StrToInt reads
// one: leading blanks, a sign, then decimal digits or "$"/"0x" and hex digits.
bool readsAsInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    bool hex = false;
    if (i < text.size() && text[i] == '$') {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i == text.size()) return false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        bool digit = c >= '0' && c <= '9';
        bool hexLetter = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit && !(hex && hexLetter)) return false;
    }
    return true;
}

void logLostReplyRecord(const std::string& callId, const std::string& code, const std::string& reason) noexcept {
    try {
        LogError(VUSK_GBK("交易日志写入失败:") + code + " " + callId + " " + reason);
    } catch (...) {  // the day-file log failing too leaves nothing more to tell
    }
}

}  // namespace

std::string BuildErrorXml(std::string_view code, int errCode, std::string_view detail) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>V1.0</VER><APP>";
    xml.append(code);
    xml += "</APP><WorkDate>20111103</WorkDate><Reserve></Reserve><ErrCode>";
    xml += std::to_string(errCode);
    xml += "</ErrCode><ErrDetail>";
    xml.append(detail);
    xml += "</ErrDetail></HEAD></DATA>";
    return xml;
}

bool ValidateSbizArgs(std::string_view hid, std::string_view code, std::string_view ip, std::string& message) {
    const std::string cut = platform::gbk::before(hid, '|');
    const std::vector<std::string_view> chars = characters(cut);
    const size_t ipLength = characters(ip).size();
    if (chars.empty()) {
        message = VUSK_GBK("医疗机构代码不能为空!");
        return false;
    }
    if (code.empty()) {
        message = VUSK_GBK("交易类型不能为空!");
        return false;
    }
    if (ip.empty()) {
        message = VUSK_GBK("发起Ip不能为空!");
        return false;
    }
    if (chars.size() == 8 && ipLength < 2) {
        message = VUSK_GBK("发起IP位数不合法!");
        return false;
    }
    // Characters length-4 .. length-1 (from 1); a short code gives its first four.
    size_t first = chars.size() >= 5 ? chars.size() - 5 : 0;
    std::string digits;
    for (size_t i = first; i < chars.size() && i < first + 4; ++i) digits.append(chars[i]);
    if (!readsAsInteger(digits)) {
        message = VUSK_GBK("输入参数医疗机构不合法");
        return false;
    }
    return true;
}

std::string cleanSbizAnswer(std::string_view text) {
    namespace gbk = platform::gbk;
    std::string cleaned = gbk::ireplaceAll(text, "<return>", "");
    cleaned = gbk::ireplaceAll(cleaned, "</return>", "");
    cleaned = gbk::ireplaceAll(cleaned, "&lt;", "<");
    cleaned = gbk::ireplaceAll(cleaned, "&gt;", ">");
    // Escaped tags only appear once unescaped; their letters would otherwise
    // pass the Base64 decoder as data.
    cleaned = gbk::ireplaceAll(cleaned, "<return>", "");
    return gbk::ireplaceAll(cleaned, "</return>", "");
}

std::string rewriteSbizError(std::string m) {
    namespace gbk = platform::gbk;
    if (m == "Error committing transaction:; nested exception is: "
             "weblogic.transaction.internal.AppSetRollbackOnlyException")
        m = VUSK_GBK("数据库事物提交失败");
    m = gbk::ireplaceAll(
        m, "EJB Exception: ; nested exception is: com.qorvan.frontendsettle.exception.AppException: ", "");
    m = gbk::ireplaceAll(
        m, "EJB Exception: ; nested exception is: javax.ejb.EJBTransactionRolledbackException: ", "");
    if (gbk::find(m, VUSK_GBK("一个顶层元素")) == std::string::npos)
        m = VUSK_GBK("中心通讯失败，请检查网络是否连接！") + m;
    return m;
}

std::string makeSbizCallId() {
    const std::string id = core::transactionSerial(platform::localNow());
    platform::randomize();
    std::string random = std::to_string(platform::randomBelow(1000));
    return id + std::string(4 - random.size(), '0') + random;
}

void CallSbiz(const std::string& code, const std::string& address, const sbiz& request, std::string& reply) {
    SetInternetTimeouts(sbizSendReceiveTimeoutMs(code));
    try {
        RemoteFacede facade = GetRemoteFacede(address);
        std::string decoded = DecodeSbizResult(cleanSbizAnswer(facade.sbiz(request)));
        // An answer the caller cannot read as a reply must not pass as an empty success.
        if (!messages::hasMessageFrame(decoded)) throw Error(VUSK_GBK("中心应答不是业务报文"));
        reply = std::move(decoded);
    } catch (const std::exception& e) {
        reply = BuildErrorXml(request.arg1, -1, rewriteSbizError(e.what()));
    }
}

void InvokeSbiz(const std::string& address, const std::string& hid, const std::string& code,
                const std::string& ip, const std::string& requestXml, const std::string& clientInfo,
                std::string& reply) {
    const std::string logError = VUSK_GBK("日志错误:");
    try {
        const std::string callId = makeSbizCallId();
        const platform::TDateTime start = platform::nowDateTime();
        try {
            core::SaveTransLog(callId, "0", hid, ip, code, requestXml, start);
        } catch (const std::exception& e) {
            reply = BuildErrorXml(code, -1, logError + e.what());
            return;
        }
        std::string message;
        if (!ValidateSbizArgs(hid, code, ip, message)) {
            reply = BuildErrorXml(code, -1, logError + message);
            return;
        }
        sbiz request{hid, code, ip, requestXml, clientInfo};
        CallSbiz(code, address, request, reply);
        try {
            core::SaveTransLog(callId, "1", hid, ip, code, reply, start);
        } catch (const std::exception& e) {
            // The back end has carried the transaction out: a host told it
            // failed might repeat it. The reply stands; the lost record is
            // reported in the day-file log.
            logLostReplyRecord(callId, code, e.what());
        }
    } catch (const std::exception& e) {
        reply = BuildErrorXml(code, -1, logError + e.what());
    } catch (...) {
        reply = BuildErrorXml(code, -1, logError);
    }
}

}  // namespace vusk::backend
