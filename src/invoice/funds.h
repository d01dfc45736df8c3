#pragma once
// The funds of the inpatient invoice: their names, their amounts in the
// answer's fund lines (`kc62list`) and the list of the other funds.
#include <span>
#include <string>
#include <string_view>

#include "json/value.h"
#include "report/report.h"

namespace vusk::invoice {

// The name of one of the 16 fund codes; `defaultName` for any other code.
std::string FundName(std::string_view code, std::string_view defaultName);

// The `aae019` of the first row whose `bka157` code is `code`; 0 when none is.
// REQUIRES: `rows` is the kc62list array.
double FundAmount(std::string_view code, const json::Value& rows);

// Sets C_JJXX to the funds not shown on lines of their own: "name:0.00"
// pairs joined by ",", skipping every code found inside the exclusion text.
void FillFundInfo(report::Report& report, const json::Value& rows);

// A fund with a line of its own on the invoice: its name goes to `view`, its
// amount ("0.00") to `variable`.
struct FundLine {
    const char* view;
    const char* variable;
    const char* code;
};

// The fund lines of an insurance type code, in the order they are set
// ("310": Memo25/C_GFDZF 23103, Memo26/C_YJYZF 23203, Memo27/C_GWYBZ 23303).
// Empty for a type code without lines of its own.
std::span<const FundLine> fundLinesOf(std::string_view typeCode);

}  // namespace vusk::invoice
