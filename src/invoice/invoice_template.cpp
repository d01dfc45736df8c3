/*
 * Locates and loads the invoice templates and holds the small steps their fillers share. Loading
 * reports its outcome through the return value alone: `error` is filled either way, so callers
 * must test the result and not the text.
 */
#include "invoice/invoice_template.h"

#include "core/helpers.h"
#include "platform/encoding.h"
#include "platform/winpath.h"

namespace vusk::invoice {

std::string invoiceTemplatePath(std::string_view kind) {
    return core::GetSystemDir() + (kind == "1" ? "\\zrzyfp.rmf" : "\\zrmzfp.rmf");
}

bool LoadInvoiceTemplate(std::string_view kind, report::Report& report, std::string& error) {
    const std::string path = invoiceTemplatePath(kind);
    error = VUSK_GBK("不存在报表文件") + path;
    if (!platform::fileExists(path)) return false;
    // A file that exists but is refused is reported with the same text as a missing one.
    return report.loadFromFile(path);
}

void SetMemoText(report::Report& report, std::string_view name, std::string_view text) {
    report::View* view = report.findObject(name);
    if (view == nullptr) return;
    if (report::MemoView* memo = view->memo()) memo->setText(text);
}

std::string missingListError(std::string_view list) { return VUSK_GBK("发票信息缺少列表") + std::string(list); }

std::string missingViewError(std::string_view view) { return VUSK_GBK("报表文件缺少对象") + std::string(view); }

}  // namespace vusk::invoice
