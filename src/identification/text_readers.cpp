#include "identification/text_readers.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "core/settings.h"
#include "identification/coded_answer.h"
#include "identification/voucher_code.h"
#include "json/reader.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

std::string today() { return platform::formatDateTime("yyyymmdd", platform::todayDate()); }

std::optional<int> decimal(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

platform::TDateTime birthDateOf(std::string_view idNumber) {
    const std::optional<int> year = decimal(platform::gbk::midChars(idNumber, 6, 4));
    const std::optional<int> month = decimal(platform::gbk::midChars(idNumber, 10, 2));
    const std::optional<int> day = decimal(platform::gbk::midChars(idNumber, 12, 2));
    platform::TDateTime date = 0;
    if (!year || !month || !day || !platform::tryEncodeDate(*year, *month, *day, date))
        throw Error(VUSK_GBK("身份证号中的出生日期无效:") + std::string(idNumber));
    return date;
}

}  // namespace

void ReadPlainIdNumber(std::string_view idNumber, TCardOut& card) {
    card.SFZH = idNumber;
    card.DKLX = dklx::kQrOrPlainId;
    card.FKRQ = card.CSRQ = today();
    card.Code = 1;
}

void ReadIdNumberInfant(std::string_view idNumber, TCardOut& card) {
    card.SFZH = idNumber;
    card.DKLX = dklx::kIdNumberInfant;
    card.FKRQ = card.CSRQ = today();
    card.Code = 1;
    if (platform::gbk::charCount(idNumber) != 18) return;
    const double days = std::abs(platform::todayDate() - birthDateOf(idNumber));
    if (days > kInfantAgeLimitDays && !core::settings().TestMode) {
        card.ErrMsg = VUSK_GBK("年龄大于18个月，不能使用身份证号结算");
        card.Code = 0;
    }
}

void ParseVoucherAnswer(std::string_view codedAnswer, TCardOut& card) {
    const std::optional<CodedAnswerParts> parts = splitCodedAnswer(codedAnswer);
    if (!parts) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("返回报文格式错误[-9]");
        return;
    }
    const std::int32_t code = readCodeText(parts->codeText);
    card.Code = applySignRule(code);
    card.FKRQ = card.CSRQ = card.KYXQ = today();
    if (code != 0) {
        card.ErrMsg = parts->payload + "[" + parts->codeText + "]";
        return;
    }
    const std::optional<json::Value> answer = json::parse(parts->payload);
    const std::optional<std::int32_t> answerCode =
        answer && answer->isObject() ? voucherResultCode(*answer) : std::nullopt;
    if (!answerCode) {
        card.Code = -1;
        card.ErrMsg = VUSK_GBK("医保电子凭证返回报文不是有效的JSON对象");
        return;
    }
    card.Code = applySignRule(*answerCode);
    if (*answerCode != 0) {
        card.ErrMsg = voucherFailureText(*answer, *answerCode);
        return;
    }
    const json::Value* data = answer->find("data");
    if (!data) return;
    card.SFZH = data->textOf("idNo");
    card.SBKH.clear();
    card.SBKID = data->textOf("ecToken");
    card.RYXM = data->textOf("userName");
    card.KFWXX = data->textOf("insuOrg");
    card.GFBB.clear();
    card.RYXB = data->textOf("gender");
    card.ZDJBH.clear();
    card.ZDSBH.clear();
    card.TCDQDM = card.KFWXX;
    card.EXT1 = data->textOf("ext1");
    if (card.TCDQDM == "000000") card.TCDQDM = core::settings().HomeRegionCode;
}

}  // namespace vusk::identification
