#include "interceptor/intercept.h"

#include "core/settings.h"
#include "interceptor/monitoring_store.h"
#include "interceptor/store_schema.h"
#include "messages/message_xml.h"
#include "platform/encoding.h"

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

// Reads one message of a D1 or E1. The store keeps a transaction only when
// its texts were read to the root's end tag: a text cut short or past the
// reader's limit would store a part as the whole.
template <class Bean>
bool readWhole(const std::string& text, Bean& bean, const std::string& what, std::string& message) {
    const messages::XmlStopPoint stop = messages::readMessageXml(text, bean);
    if (stop.reason == messages::XmlStop::Complete) return true;
    message = what + VUSK_GBK("报文不完整,未保存:") + messages::describeStop(stop);
    return false;
}

}  // namespace

int InterceptRegistration(const std::string&, const std::string&, const std::string&, const std::string& request,
                          std::string& reply, std::string& message) {
    messages::TD1InBean in;
    if (!readWhole(request, in, VUSK_GBK("D1请求"), message)) return -1;
    if (in.MSG.HEAD.MZZYBZ != "0") return 1;
    messages::TD1OutBean out;
    if (!readWhole(reply, out, VUSK_GBK("D1应答"), message)) return -1;
    if (out.HEAD.ErrCode != "0") return 1;

    SqliteDatabase db = openInterceptorDb();
    const std::string table = InterceptorTableName("KC21");
    return insertCreatingTable(db, table, Kc21CreateSql, Kc21IndexSql,
                               [&] { return InsertRegistration(db, table, in, out, message); });
}

int InterceptFeeDetails(const std::string&, const std::string&, const std::string&, const std::string& request,
                        std::string& reply, std::string& message) {
    messages::TE1InBean in;
    if (!readWhole(request, in, VUSK_GBK("E1请求"), message)) return -1;
    messages::TE1OutBean out;
    if (!readWhole(reply, out, VUSK_GBK("E1应答"), message)) return -1;
    if (out.HEAD.ErrCode != "0") return 1;

    SqliteDatabase db = openInterceptorDb();
    messages::TD1InBean registration;
    LoadRegistration(db, InterceptorTableName("KC21"), in.MSG.HEAD.YBLSH, registration);
    if (registration.HEAD.ErrCode != "0") return 1;

    const std::string table = InterceptorTableName("KC22");
    return insertCreatingTable(db, table, Kc22CreateSql, Kc22IndexSql, [&] { return InsertFeeDetails(db, table, in); });
}

}  // namespace vusk::interceptor
