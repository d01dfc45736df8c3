#pragma once
// The report preview's plain data. The view draws the prepared report it is
// given; a record of the dialog keeps only what names the report.
#include <string>
#include <string_view>

#include "report/prepared_report.h"

namespace vusk::ui {

// No answer: the preview returns when the operator closes it, after printing
// from it (through the print dialog) or not.
struct ReportPreviewRequest {
    static constexpr std::string_view kKind = "preview";  // its kind in scripts and records
    std::string title;  // the report's title (its template's file name), GBK
    int pages = 0;
    int copies = 1;
    // What the view draws; valid only during the call, null in records.
    const report::PreparedReport* report = nullptr;
};

}  // namespace vusk::ui
