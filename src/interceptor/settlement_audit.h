#pragma once
// The settlement audit (F1): the stored visit of the F1 request's YBLSH turned
// into one JSON audit record and posted to the monitoring service.
#include <string>
#include <string_view>

#include "interceptor/intercept.h"
#include "interceptor/sqlite_db.h"
#include "json/value.h"
#include "messages/records.h"

namespace vusk::interceptor {

// InterceptSettlement (declared in intercept.h) always gives 1: no stored
// registration posts nothing, and the post's outcome is not looked at. A
// missing KC21 or KC22 table raises before anything is posted. Every audit not
// posted (no registration, a failure raised) leaves a day-file error line
// "医保监控审核未发送:" with its reason; a failed post writes its own. `hid` is
// the audit's org_code; `reply` and `message` are left as they were.

// The YBLSH followed by a new SerialNo.
std::string MakeTranSerialNo(std::string_view yblsh);

// {"diagnoses":[...]}: the lines of BZBM, then the F1 request's discharge
// diagnosis, then the registration's admission diagnosis, or the single item
// "无" when there is none of them.
json::Value BuildDiagnoses(const messages::TD1InBean& registration, const messages::TF1InBean& request);

// {"advice_details":[...]}: one item per stored fee-detail line of the YBLSH.
json::Value BuildAdviceDetails(SqliteDatabase& db, std::string_view yblsh);
void LoadAdviceDetails(SqliteDatabase& db, std::string_view table, std::string_view yblsh, json::Value& object);

// The whole audit document of a loaded registration.
json::Value buildAuditDocument(SqliteDatabase& db, const std::string& hid, const messages::TD1InBean& registration,
                               const messages::TF1InBean& request);

}  // namespace vusk::interceptor
