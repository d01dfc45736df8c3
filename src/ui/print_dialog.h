#pragma once
// The print dialog's plain data. The view prints the prepared report it is
// given on the printer the operator chooses; a record of the dialog keeps
// only what names the report.
#include <string>
#include <string_view>

#include "report/prepared_report.h"

namespace vusk::ui {

// The answer is whether the report was printed (false: cancelled, nothing printed).
struct PrintDialogRequest {
    static constexpr std::string_view kKind = "print";  // its kind in scripts and records
    std::string title;  // the report's title, GBK
    int pages = 0;
    int copies = 1;  // offered; the operator may choose another number
    // What the view prints; valid only during the call, null in records.
    const report::PreparedReport* report = nullptr;
};

}  // namespace vusk::ui
