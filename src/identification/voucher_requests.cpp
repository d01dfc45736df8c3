#include "identification/voucher_requests.h"

#include "identification/coded_answer.h"
#include "identification/voucher_code.h"
#include "json/reader.h"
#include "json/writer.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

void appendMember(std::string& out, std::string_view name, std::string_view value) {
    out.append("\"").append(name).append("\":\"").append(json::escapeForTemplate(value)).append("\"");
}

}  // namespace

std::string BuildVoucherRequest(const VoucherRequestValues& values, std::string_view transType,
                                const std::optional<std::string>& outBizNo, const std::optional<std::string>& authNo) {
    std::string out = "{\"data\":{";
    appendMember(out, "businessType", values.codeType);
    if (outBizNo) appendMember(out.append(","), "outBizNo", *outBizNo);
    if (authNo) appendMember(out.append(","), "authNo", *authNo);
    appendMember(out.append(","), "officeId", values.deptId);
    appendMember(out.append(","), "officeName", values.deptName);
    appendMember(out.append(","), "operatorId", values.operatorId);
    appendMember(out.append(","), "operatorName", values.operatorName);
    appendMember(out.append(","), "orgId", values.orgId);
    out.append("},");
    appendMember(out, "orgId", values.orgId);
    appendMember(out.append(","), "transType", transType);
    out.append("}");
    return out;
}

std::string MakeOutBizNo(std::string_view orgId, std::string_view operatorId, const platform::DateTimeParts& now) {
    std::string out(orgId);
    out.append(operatorId).append(platform::formatDateTime("yyyymmddhhnnsszzz", now));
    return out;
}

std::string InsertExt1(std::string_view answer, std::string_view request) {
    std::string replacement = ",\"ext1\":";
    replacement.append(request).append("},\"message\"");
    return platform::gbk::ireplaceAll(answer, "},\"message\"", replacement);
}

std::optional<AuthAnswer> ParseAuthAnswer(std::string_view answer) {
    const std::optional<json::Value> parsed = json::parse(answer);
    if (!parsed || !parsed->isObject()) return std::nullopt;
    const std::optional<std::int32_t> code = voucherResultCode(*parsed);
    if (!code) return std::nullopt;
    AuthAnswer out;
    out.result = applySignRule(*code);
    if (*code == 0) {
        const json::Value* data = parsed->find("data");
        if (data) out.text = data->textOf("authNo");
    } else {
        out.text = voucherFailureText(*parsed, *code);
    }
    return out;
}

}  // namespace vusk::identification
