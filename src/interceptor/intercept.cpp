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
    if (!db.tableExists(table)) {
        db.execute(Kc21CreateSql(table));
        db.execute(Kc21IndexSql(table));
    }
    return InsertRegistration(db, table, in, out, message);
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
    if (!db.tableExists(table)) {
        db.execute(Kc22CreateSql(table));
        db.execute(Kc22IndexSql(table));
    }
    return InsertFeeDetails(db, table, in);
}

}  // namespace vusk::interceptor
