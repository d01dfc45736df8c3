#pragma once
// The eighteen fee-category totals of the inpatient invoice.
#include <array>
#include <string>
#include <string_view>

#include "json/value.h"
#include "report/report.h"

namespace vusk::invoice {

// The totals in the order their variables are set.
enum FeeCategory {
    C_CWF, C_SSF, C_JSF, C_CYF, C_JCF, C_TSCLF, C_YEF, C_TREAT, C_HYF,
    C_QNF, C_QT, C_ZLF, C_SXF, C_XYF, C_FSF, C_SYF, C_ZYF, C_HLF,
    kFeeCategoryCount
};
using FeeTotals = std::array<double, kFeeCategoryCount>;

// The variable name of a category ("C_CWF", ...).
const char* feeCategoryName(FeeCategory category);

// The category of a fee line's whole `gclb` text, compared byte for byte
// with the 27 texts of the fee table; C_QT for any other text.
FeeCategory feeCategoryOf(std::string_view gclb);

// "0" for exactly 0, otherwise the amount with the pattern "0.00".
std::string AmountText(double amount);

// Adds each fee line's `gcze` into the total of its `gclb`, then sets the 18
// category variables in order to AmountText of their totals.
void FillFeeCategories(report::Report& report, FeeTotals& totals, const json::Value& lines);

}  // namespace vusk::invoice
