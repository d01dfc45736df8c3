#pragma once
// The invoice templates in the Windows system folder and the steps both
// fillers share.
#include <string>
#include <string_view>

#include "report/report.h"

namespace vusk::invoice {

// "zrzyfp.rmf" (inpatient) for the kind "1", "zrmzfp.rmf" (outpatient) for
// any other, under the system folder.
std::string invoiceTemplatePath(std::string_view kind);

// Sets `error` to "不存在报表文件" and the path (before looking for the file, so
// it stands also when the file loads), then loads the template. False when
// the file is missing or refused.
bool LoadInvoiceTemplate(std::string_view kind, report::Report& report, std::string& error);

// Replaces the text of the memo view `name`; a missing view, or one that is
// no memo, is left alone.
void SetMemoText(report::Report& report, std::string_view name, std::string_view text);

// The error texts of a filling that fails after the template loaded.
std::string missingListError(std::string_view list);  // "发票信息缺少列表" and the member
std::string missingViewError(std::string_view view);  // "报表文件缺少对象" and the view

}  // namespace vusk::invoice
