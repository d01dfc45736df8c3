#pragma once
// The invoice of one settlement: queried from the invoice service and filled
// into the template of its kind.
#include <string>

#include "messages/records.h"
#include "report/report.h"

namespace vusk::invoice {

// Queries the invoice of the request's settlement and fills the outpatient
// (aae601 "0") or inpatient template into `report`. False with `error` set
// when the query fails, the service refuses (its reason, at most
// limits::kServiceRefusalBytes), it has no settlement data, or the filling fails.
// Throws vusk::Error when the answer is no JSON object.
bool PrintInvoice(const messages::TJ9InBean& request, report::Report& report, std::string& error);

}  // namespace vusk::invoice
