#pragma once
// The monitoring store: the local SQLite file holding registrations (D1, table
// KC21) and fee-detail lines (E1, table KC22), and the reader of a stored
// registration that E1 and F1 share. Values are bound as parameters; each is
// stored exactly as the store's text forms give it (texts as text, dates as
// "yyyy-mm-dd 00:00:00", numbers as "0.#####" into NUMERIC columns).
#include <string>
#include <string_view>

#include "interceptor/sqlite_db.h"
#include "messages/records.h"

namespace vusk::interceptor {

// "ybjkInterceptor.db" in the Windows system folder, as a Windows path.
std::string InterceptorDbPath();

// Opens the store file, creating it (and, in the emulated root, the system
// folder) when missing.
SqliteDatabase openInterceptorDb();

// Stores one registration keyed by the reply's YBLSH. 1 on success; -1 with
// the failure's text in `message` when the insert fails (a stored YBLSH above
// all).
int InsertRegistration(SqliteDatabase& db, std::string_view table, const messages::TD1InBean& request,
                       const messages::TD1OutBean& reply, std::string& message);

// Stores every DETAIL line of one E1 request. A failing line raises.
// REQUIRES: a write transaction open on `db`, so that either all lines are
// stored or, when one fails, none (the transaction is rolled back when `db`
// closes). 1 on success.
int InsertFeeDetails(SqliteDatabase& db, std::string_view table, const messages::TE1InBean& request);

// Fills `registration` from the row of `yblsh`: HEAD.ErrCode "0", or "-1" with
// "未查询到登记信息" when there is none. A missing table raises.
void LoadRegistration(SqliteDatabase& db, std::string_view table, std::string_view yblsh,
                      messages::TD1InBean& registration);

}  // namespace vusk::interceptor
