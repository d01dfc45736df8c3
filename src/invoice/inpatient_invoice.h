#pragma once
// The inpatient invoice: the template "zrzyfp.rmf" filled from the
// settlement's invoice data. Every variable it sets is a text variable.
#include <string>

#include "json/value.h"
#include "report/report.h"

namespace vusk::invoice {

// Loads the inpatient template and fills it from `data` (the answer's
// result_data). False with `error` set when the template does not load
// (LoadInvoiceTemplate's text), `fygclist` or `kc62list` is no array, or the
// insurance type asks for a fund view (Memo25-Memo27) the template lacks; the
// variables set before that point stay set.
bool FillInpatientInvoice(report::Report& report, const json::Value& data, std::string& error);

}  // namespace vusk::invoice
