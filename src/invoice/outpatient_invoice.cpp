/*
 * Fills the outpatient report from one answer object. FillOutpatientInvoice loads the template,
 * reads the members it needs, checks the fee list and only then starts setting variables. Names
 * and numbers shown as text go in as text variables, while amounts and the visit date go in as
 * values. The visit date comes from visitDate, which falls back to the current time instead of
 * failing.
 */
#include "invoice/outpatient_invoice.h"

#include <algorithm>

#include "invoice/amount_in_words.h"
#include "invoice/answer_members.h"
#include "invoice/invoice_template.h"
#include "messages/xml_values.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"
#include "platform/number_format.h"

namespace vusk::invoice {
namespace {

// Fee lines with variables of their own on the form.
constexpr size_t kFeeRows = 4;

// The number standing at [from, from + length) of `text`, or false.
bool numberAt(const std::string& text, size_t from, size_t length, int& value) {
    // substr throws when `from` lies beyond the end, so short texts are turned away first. A piece
    // cut short by the end of the text still goes to the parser.
    if (from >= text.size()) return false;
    std::int32_t parsed = 0;
    if (!messages::parseInt32(std::string_view(text).substr(from, length), parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace

platform::TDateTime visitDate(const std::string& ake010) {
    int year = 0, month = 0, day = 0;
    platform::TDateTime date = 0;
    // For "2018-06-05 10:00:00" the pieces are 2018, 06 and 05. The separators between them are
    // not looked at, and neither is the time. tryEncodeDate has the last word, so three readable
    // numbers that form no date also lead to the fallback.
    if (numberAt(ake010, 0, 4, year) && numberAt(ake010, 5, 2, month) && numberAt(ake010, 8, 2, day) &&
        platform::tryEncodeDate(year, month, day, date))
        return date;
    return platform::nowDateTime();
}

bool FillOutpatientInvoice(report::Report& report, const json::Value& data, std::string& error) {
    if (!LoadInvoiceTemplate("0", report, error)) return false;

    const std::string akc191 = memberText(data, "akc191");
    const std::string aac003 = memberText(data, "aac003");
    const std::string ake010 = memberText(data, "ake010");
    const std::string aae072 = memberText(data, "aae072");
    const std::string aae011 = memberText(data, "aae011");
    const std::string akb021 = memberText(data, "akb021");
    const std::string akc190 = memberText(data, "akc190");
    const double akc264 = memberNumber(data, "akc264");
    const double akc087 = memberNumber(data, "akc087");
    const double ake306 = memberNumber(data, "ake306");
    const double ake307 = memberNumber(data, "ake307");
    const double ake300 = memberNumber(data, "ake300");
    // Checked before the first variable is set, so a missing list leaves the loaded template
    // unfilled.
    const json::Value* fees = data.find("fygclist");
    if (fees == nullptr || !fees->isArray()) {
        error = missingListError("fygclist");
        return false;
    }

    // The padding counts bytes (the fields hold digits); a double-byte
    // character the cut would split is left out.
    report.setTextVariable("jzhm", platform::gbk::rightBytes("000000000" + akc191, 8));
    report.setTextVariable("hzxm", aac003);
    report.setValueVariable("jzrq", report::ReportDate{visitDate(ake010)});
    const auto rows = fees->items();
    // Rows past the fourth are not shown, and with fewer rows the remaining variables are not set
    // here. The total below is `akc264`, not a sum of the rows shown.
    for (size_t i = 0; i < std::min(rows.size(), kFeeRows); ++i) {
        const std::string n = std::to_string(i + 1);
        report.setTextVariable("fymc" + n, CaretPart(memberText(rows[i], "gclb"), 1));
        report.setValueVariable("fyje" + n, memberNumber(rows[i], "gcze"));
    }
    report.setValueVariable("hjje", akc264);
    report.setValueVariable("zhsfje", ake306);
    report.setValueVariable("xjzhsfje", ake307);
    report.setTextVariable("sub", "sub");
    // Same padding, cut to 6 bytes: "42" becomes "000042".
    report.setTextVariable("xh", platform::gbk::rightBytes("0000000" + aae072, 6));
    report.setTextVariable("sfy_sub", aae011);
    report.setTextVariable("dx", AmountInWords(akc264));
    report.setTextVariable("yymc", akb021);
    // Kept from going negative: 50 less 20 gives 30, but 50 less 80 gives 0.
    report.setValueVariable("zhye", std::max(akc087 - ake306, 0.0));
    SetMemoText(report, "rd_pid", VUSK_GBK("结算流水号:") + akc190);
    // When the amount is 0 the view keeps the text it has in the template.
    if (ake300 != 0)
        SetMemoText(report, "RD_INSURANCE", VUSK_GBK("医保支付金额:") + platform::formatNumber("0.00", ake300));
    return true;
}

}  // namespace vusk::invoice
