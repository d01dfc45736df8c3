/*
 * Takes one settlement from query to filled report. PrintInvoice sends the request's fields to the
 * invoice service, checks the answer in stages (transport, JSON form, result code, data) and then
 * passes `result_data` to the filler of its kind. The report is not touched until a filler is
 * called.
 */
#include "invoice/print_invoice.h"

#include "invoice/answer_members.h"
#include "invoice/inpatient_invoice.h"
#include "invoice/invoice_query.h"
#include "invoice/outpatient_invoice.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/gbk_text.h"
#include "platform/size_limits.h"

namespace vusk::invoice {

bool PrintInvoice(const messages::TJ9InBean& request, report::Report& report, std::string& error) {
    const auto& in = request.MSG.HEAD;
    std::string answer;
    if (!QueryInvoiceInfo(in.YLJGDM, in.YBLSH, in.YYLSH, in.TFBZ, kInvoiceQueryVersion, answer)) {
        // On failure `answer` carries an error text instead of JSON, so it must not reach the
        // parser.
        error = answer;
        return false;
    }
    const std::optional<json::Value> parsed = json::parse(answer);
    // Thrown rather than returned, so this case bypasses the ErrDetail reply that HandleJ9 builds
    // from `error`.
    if (!parsed || !parsed->isObject()) throw Error(VUSK_GBK("发票信息服务的应答不是JSON对象"));
    const json::Value& body = *parsed;

    if (memberText(body, "result_code") != "100") {
        // The reason goes into the host's buffer, whose size nobody told us.
        const std::string reason = body.find("result_exception") != nullptr ? memberText(body, "result_exception")
                                                                            : memberText(body, "result_data");
        error = platform::gbk::leftBytes(reason, limits::kServiceRefusalBytes);
        return false;
    }
    const json::Value* data = body.find("result_data");
    if (data == nullptr) return false;
    if (data->asText().empty()) {
        error = VUSK_GBK("未检索到结算信息！");
        return false;
    }
    // Any text other than exactly "0" selects the inpatient form.
    if (memberText(*data, "aae601") == "0") return FillOutpatientInvoice(report, *data, error);
    return FillInpatientInvoice(report, *data, error);
}

}  // namespace vusk::invoice
