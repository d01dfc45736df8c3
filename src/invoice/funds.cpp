/*
 * Turns the fund rows of an answer into invoice text by way of fixed tables. One table maps codes
 * to names, small ones pair a type code's funds with a memo view and a variable, and one text
 * holds the codes kept out of the summary. Rows are matched on the first caret part of `bka157`,
 * by FundAmount for a single amount and by FillFundInfo for the joined list. The tables are
 * constant, so no call depends on an earlier one.
 */
#include "invoice/funds.h"

#include "invoice/answer_members.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/number_format.h"

namespace vusk::invoice {
namespace {

struct Fund {
    const char* code;
    const char* utf8Name;
};

constexpr Fund kFunds[] = {
    {"11101", "个人现金"},       {"12101", "医疗机构承担"},     {"23102", "账户支出"},
    {"23103", "基本统筹"},       {"23104", "药品加成"},         {"23105", "生育基金"},
    {"23106", "工伤基金"},       {"23203", "大额补助"},         {"23303", "公务员补助"},
    {"23503", "离休支出"},       {"23803", "居民统筹支出"},     {"31101", "大病保险基金支出"},
    {"32101", "大病保险财政补助"}, {"51101", "民政救助"},         {"61101", "扶贫保"},
    {"41101", "政府兜底"},
};

// Codes shown on lines of their own (or not at all), searched as a piece of
// this text, as the invoices always have: "2310" and "101" are found too.
constexpr std::string_view kExcludedFunds = "23103,23803,23503,23106,23203,31101,23303,11101,13101,";

constexpr FundLine k310[] = {{"Memo25", "C_GFDZF", "23103"}, {"Memo26", "C_YJYZF", "23203"}, {"Memo27", "C_GWYBZ", "23303"}};
constexpr FundLine k390[] = {{"Memo25", "C_GFDZF", "23803"}, {"Memo26", "C_YJYZF", "31101"}};
constexpr FundLine k340[] = {{"Memo25", "C_GFDZF", "23503"}};
constexpr FundLine k510[] = {{"Memo25", "C_GFDZF", "23106"}};

}  // namespace

std::string FundName(std::string_view code, std::string_view defaultName) {
    // Table names are UTF-8 and converted on a hit, while `defaultName` is returned as it came, so
    // it must already be in the report's encoding.
    for (const Fund& fund : kFunds)
        if (code == fund.code) return platform::utf8ToGbk(fund.utf8Name);
    return std::string(defaultName);
}

double FundAmount(std::string_view code, const json::Value& rows) {
    for (const json::Value& row : rows.items())
        if (CaretPart(memberText(row, "bka157"), 0) == code) return memberNumber(row, "aae019");
    return 0;
}

void FillFundInfo(report::Report& report, const json::Value& rows) {
    std::string text;
    for (const json::Value& row : rows.items()) {
        const double amount = memberNumber(row, "aae019");
        const std::string fund = memberText(row, "bka157");
        const std::string code = CaretPart(fund, 0);
        // The empty check comes first because find("") returns 0, which would drop a row without a
        // code. Such a row stays and takes its name from part 1.
        if (!code.empty() && kExcludedFunds.find(code) != std::string_view::npos) continue;
        if (!text.empty()) text += ',';
        text += FundName(code, CaretPart(fund, 1)) + ":" + platform::formatNumber("0.00", amount);
    }
    report.setTextVariable("C_JJXX", text);
}

// The spans point at constants with static storage, so callers may keep them.
std::span<const FundLine> fundLinesOf(std::string_view typeCode) {
    if (typeCode == "310") return k310;
    if (typeCode == "390") return k390;
    if (typeCode == "340") return k340;
    if (typeCode == "510") return k510;
    return {};
}

}  // namespace vusk::invoice
