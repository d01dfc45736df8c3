/*
 * Fills the inpatient report from one answer object. FillInpatientInvoice loads the template,
 * totals the fee lines, copies members into text variables and memo views, then handles the funds
 * and the closing balance. The report is written as it goes, so a false return can leave it partly
 * filled. The fund lines have to follow the plain members, because they overwrite one of them.
 */
#include "invoice/inpatient_invoice.h"

#include "invoice/amount_in_words.h"
#include "invoice/answer_members.h"
#include "invoice/fee_categories.h"
#include "invoice/funds.h"
#include "invoice/invoice_template.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/number_format.h"

namespace vusk::invoice {
namespace {

// An absent member and one that is no array both give null, so callers need one check and one
// error text.
const json::Value* listOf(const json::Value& data, std::string_view name) {
    const json::Value* list = data.find(name);
    return list != nullptr && list->isArray() ? list : nullptr;
}

std::string sexText(const std::string& aac004) {
    if (aac004 == "1") return VUSK_GBK("男");
    if (aac004 == "2") return VUSK_GBK("女");
    return VUSK_GBK("未知");
}

// The first 10 characters (not bytes) of a date text such as 2018-06-05 10:00:00.
std::string dayPart(const std::string& text) { return platform::gbk::leftChars(text, 10); }

// The fund views and variables of the insurance type. False with `error` set
// when the type asks for a view the template lacks; a view of another kind
// is left alone.
bool fillFundLines(report::Report& report, std::string_view typeCode, const json::Value* funds, std::string& error) {
    for (const FundLine& line : fundLinesOf(typeCode)) {
        report::View* view = report.findObject(line.view);
        if (view == nullptr) {
            error = missingViewError(line.view);
            return false;
        }
        // Without a list, the first line's view is still looked up and named before the error is
        // set, so a missing view is reported ahead of a missing `kc62list`.
        if (report::MemoView* memo = view->memo()) memo->setText(FundName(line.code, ""));
        if (funds == nullptr) {
            error = missingListError("kc62list");
            return false;
        }
        report.setTextVariable(line.variable, platform::formatNumber("0.00", FundAmount(line.code, *funds)));
    }
    return true;
}

}  // namespace

bool FillInpatientInvoice(report::Report& report, const json::Value& data, std::string& error) {
    if (!LoadInvoiceTemplate("1", report, error)) return false;

    const json::Value* fees = listOf(data, "fygclist");
    if (fees == nullptr) {
        error = missingListError("fygclist");
        return false;
    }
    // The braces zero the totals, which matters because FillFeeCategories adds to what they
    // already hold.
    FeeTotals totals{};
    FillFeeCategories(report, totals, *fees);

    const std::string aae140 = memberText(data, "aae140");
    const std::string typeCode = CaretPart(aae140, 0);
    const std::string ake307 = memberText(data, "ake307");

    report.setTextVariable("C_ORGNAME", memberText(data, "akb021"));
    SetMemoText(report, "RM_CBD", memberText(data, "aab034"));
    SetMemoText(report, "RM_Date", dayPart(memberText(data, "ake010")));
    // Part 0 of `aae140` selects the fund lines further down; the text shown here uses part 1 of
    // it and of `aka130`.
    report.setTextVariable("C_INSUREANCE_NAME", CaretPart(aae140, 1) + "," + CaretPart(memberText(data, "aka130"), 1));
    report.setTextVariable("C_YBZH", memberText(data, "aae135"));
    report.setTextVariable("C_RYXM", memberText(data, "aac003"));
    report.setTextVariable("C_RYXB", sexText(memberText(data, "aac004")));
    report.setTextVariable("C_address", "");
    const std::string bkc190 = memberText(data, "bkc190");
    // `bkc190` wins when it has text; otherwise `akc191` stands in for it.
    report.setTextVariable("C_ZYHM", bkc190.empty() ? memberText(data, "akc191") : bkc190);
    // Reads for example 自2018-06-05至2018-06-08共3天. The day count is the text of `bke001`, not
    // worked out from the two dates.
    report.setTextVariable("C_ZYRQ", VUSK_GBK("自") + dayPart(memberText(data, "bkc192")) + VUSK_GBK("至") +
                                         dayPart(memberText(data, "bkc194")) + VUSK_GBK("共") +
                                         memberText(data, "bke001") + VUSK_GBK("天"));
    report.setTextVariable("C_KSNAME", memberText(data, "akf002"));
    // The words are made from the member as a number, while C_FYHJ below takes the member's own
    // text without reformatting it.
    report.setTextVariable("C_FYHJDX", AmountInWords(memberNumber(data, "akc264")));
    report.setTextVariable("C_FYHJ", memberText(data, "akc264"));
    report.setTextVariable("C_QFE", memberText(data, "ake309"));
    // A starting value: for the types 310, 390, 340 and 510 fillFundLines replaces it with the
    // amount of the type's first fund, so this line must stay above that call.
    report.setTextVariable("C_GFDZF", memberText(data, "ake309"));

    const json::Value* funds = listOf(data, "kc62list");
    if (!fillFundLines(report, typeCode, funds, error)) return false;
    // Null gets this far only for a type without fund lines, since the loop in fillFundLines fails
    // on it otherwise. FillFundInfo needs the array.
    if (funds == nullptr) {
        error = missingListError("kc62list");
        return false;
    }
    FillFundInfo(report, *funds);

    report.setTextVariable("C_QZF", memberText(data, "ake308"));
    report.setTextVariable("C_GRZFXJ", memberText(data, "ake305"));
    report.setTextVariable("C_ZHZF", memberText(data, "ake306"));
    report.setTextVariable("C_XJZF", ake307);
    report.setTextVariable("C_TCZFXJ", memberText(data, "ake300"));
    report.setTextVariable("C_TOTAL_COSTSDX", AmountInWords(memberNumber(data, "ake307")));
    report.setTextVariable("C_TOTAL_COSTS", ake307);
    report.setTextVariable("C_YJZE", memberText(data, "yjze"));
    report.setTextVariable("C_FY", ake307);
    // One of C_QF and C_TK gets an amount and the other is emptied. With `yjze` 1000 and `ake307`
    // 800 the balance is 200, so C_TK is "200.00"; with 500 and 800 it is -300, so C_QF is
    // "300.00" without a sign. A balance of 0 goes to C_TK.
    const double balance = memberNumber(data, "yjze") - memberNumber(data, "ake307");
    report.setTextVariable("C_QF", balance >= 0 ? std::string() : platform::formatNumber("0.00", -balance));
    report.setTextVariable("C_TK", balance >= 0 ? platform::formatNumber("0.00", balance) : std::string());
    report.setTextVariable("C_USER", memberText(data, "aae011"));
    SetMemoText(report, "RM_JSJJLH", memberText(data, "akc190"));
    return true;
}

}  // namespace vusk::invoice
