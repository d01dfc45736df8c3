#pragma once
// The outpatient invoice: the template "zrmzfp.rmf" filled from the
// settlement's invoice data.
#include <string>

#include "json/value.h"
#include "report/report.h"

namespace vusk::invoice {

// Loads the outpatient template and fills it from `data` (the answer's
// result_data). False with `error` set when the template does not load
// (LoadInvoiceTemplate's text) or `fygclist` is no array.
bool FillOutpatientInvoice(report::Report& report, const json::Value& data, std::string& error);

// The visit date of `ake010`: year, month and day from characters 1-4, 6-7
// and 9-10; the current local date and time when they form no date.
platform::TDateTime visitDate(const std::string& ake010);

}  // namespace vusk::invoice
