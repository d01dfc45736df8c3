#include "interceptor/intercept.h"

#include "core/settings.h"
#include "interceptor/monitoring_store.h"
#include "interceptor/store_schema.h"
#include "messages/message_xml.h"

namespace vusk::interceptor {

int Intercept(const std::string& hid, const std::string& biztype, const std::string& ip, const std::string& request,
              std::string& reply, std::string& message) {
    if (!core::settings().MonitorSwitch) return 1;
    if (biztype == "D1") return InterceptRegistration(hid, biztype, ip, request, reply, message);
    if (biztype == "E1") return InterceptFeeDetails(hid, biztype, ip, request, reply, message);
    if (biztype == "F1") return InterceptSettlement(hid, biztype, ip, request, reply, message);
    return 1;
}

namespace {

// The table test, the table's creation and the insert are one write
// transaction (BEGIN IMMEDIATE): a process making its first D1 or E1 at the
// same moment as another waits for it and then finds the table, rather than
// failing to create it a second time.
template <class Insert>
int insertCreatingTable(SqliteDatabase& db, const std::string& table, std::string (*createSql)(std::string_view),
                        std::string (*indexSql)(std::string_view), Insert insert) {
    db.beginTransaction();
    if (!db.tableExists(table)) {
        db.execute(createSql(table));
        db.execute(indexSql(table));
    }
    const int result = insert();
    db.commit();
    return result;
}

}  // namespace

int InterceptRegistration(const std::string&, const std::string&, const std::string&, const std::string& request,
                          std::string& reply, std::string& message) {
    messages::TD1InBean in;
    messages::XmlToBean(request, in);
    if (in.MSG.HEAD.MZZYBZ != "0") return 1;
    messages::TD1OutBean out;
    messages::XmlToBean(reply, out);
    if (out.HEAD.ErrCode != "0") return 1;

    SqliteDatabase db = openInterceptorDb();
    const std::string table = InterceptorTableName("KC21");
    return insertCreatingTable(db, table, Kc21CreateSql, Kc21IndexSql,
                               [&] { return InsertRegistration(db, table, in, out, message); });
}

int InterceptFeeDetails(const std::string&, const std::string&, const std::string&, const std::string& request,
                        std::string& reply, std::string&) {
    messages::TE1InBean in;
    messages::XmlToBean(request, in);
    messages::TE1OutBean out;
    messages::XmlToBean(reply, out);
    if (out.HEAD.ErrCode != "0") return 1;

    SqliteDatabase db = openInterceptorDb();
    messages::TD1InBean registration;
    LoadRegistration(db, InterceptorTableName("KC21"), in.MSG.HEAD.YBLSH, registration);
    if (registration.HEAD.ErrCode != "0") return 1;

    const std::string table = InterceptorTableName("KC22");
    return insertCreatingTable(db, table, Kc22CreateSql, Kc22IndexSql, [&] { return InsertFeeDetails(db, table, in); });
}

}  // namespace vusk::interceptor
