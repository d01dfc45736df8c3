#include "interceptor/monitoring_store.h"

#include <charconv>
#include <exception>

#include "core/helpers.h"
#include "interceptor/value_forms.h"
#include "platform/encoding.h"
#include "platform/winpath.h"

namespace vusk::interceptor {

namespace {

std::string kc21InsertSql(std::string_view table) {
    std::string sql = "insert into ";
    sql.append(table);
    sql.append(
        " (YBLSH,YYLSH,SHBZH,SBKH,SFZH,RYXM,MZZYBZ,PRV1,PRV2,PRV3,XZDM,YLLB,RYRQ,RYZDBM,RYZDMC,KSDM,YSDM,"
        "CWHM,BZBM,XBS,LXZYBZ,ZYHM,CZYXM,CZRQ)"
        " Values (?,?,?,?,?,?,?,?,?,?,?,?,datetime(?),?,?,?,?,?,?,?,?,?,?,datetime(?))");
    return sql;
}

std::string kc22InsertSql(std::string_view table) {
    std::string sql = "insert into ";
    sql.append(table);
    sql.append(
        " (YYLSH,YBLSH,MXLSH,XMBJ,YBXMDM,BBH,SFRQ,FYDJ,FYSL,FYJE,YBZFXD,CYFFBZ,YSDM,KSDM,CFZXTS,WCFBZ,CGPCH,"
        "JZFBZ,CZYXM,CZRQ,TFBZ,OLDMXLSH,PRV1,PRV2,PRV3)"
        " Values (?,?,?,?,?,?,datetime(?),?,?,?,?,?,?,?,?,?,?,?,?,datetime(?),?,?,?,?,?)");
    return sql;
}

std::string kc21SelectSql(std::string_view table) {
    std::string sql =
        "select YBLSH,YYLSH,SHBZH,SBKH,SFZH,RYXM,MZZYBZ,PRV1,PRV2,PRV3, XZDM,YLLB,RYRQ,RYZDBM,RYZDMC,KSDM,YSDM,"
        "CWHM,BZBM,XBS,LXZYBZ,ZYHM,CZYXM,CZRQ from ";
    sql.append(table).append(" where yblsh = ?");
    return sql;
}

// Binds values in parameter order.
class Binder {
public:
    explicit Binder(SqliteStatement& statement) : statement_(statement) {}
    Binder& text(std::string_view value) {
        statement_.bindText(next_++, value);
        return *this;
    }
    // The text of the "yyyy-mm-dd" form, turned by datetime(?) into the day at midnight.
    Binder& day(platform::TDateTime value) { return text(formatStoredDay(value)); }

private:
    SqliteStatement& statement_;
    int next_ = 1;
};

// A whole decimal number with an optional sign; anything else gives 0.
int storedInteger(const std::string& text) {
    int value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last) return 0;
    return value;
}

}  // namespace

std::string InterceptorDbPath() { return core::GetSystemDir() + "\\ybjkInterceptor.db"; }

SqliteDatabase openInterceptorDb() {
    // The system folder always exists on Windows; an emulated root may not have it yet.
    platform::makeDirectories(core::GetSystemDir());
    return SqliteDatabase(platform::toNativePath(InterceptorDbPath()));
}

int InsertRegistration(SqliteDatabase& db, std::string_view table, const messages::TD1InBean& request,
                       const messages::TD1OutBean& reply, std::string& message) {
    try {
        const auto& in = request.MSG.HEAD;
        SqliteStatement insert = db.prepare(kc21InsertSql(table));
        Binder(insert)
            .text(reply.MSG.HEAD.YBLSH)
            .text(in.YYLSH)
            .text(in.SHBZH)
            .text(in.SBKH)
            .text(in.SFZH)
            .text(in.RYXM)
            .text(in.MZZYBZ)
            .text(in.PRV1)
            .text(in.PRV2)
            .text(in.PRV3)
            .text(in.XZDM)
            .text(in.YLLB)
            .day(in.RYRQ)
            .text(in.RYZDBM)
            .text(in.RYZDMC)
            .text(std::to_string(in.KSDM))
            .text(in.YSDM)
            .text(in.CWHM)
            .text(in.BZBM)
            .text(in.XBS)
            .text(in.LXZYBZ)
            .text(in.ZYHM)
            .text(in.CZYXM)
            .day(in.CZRQ);
        insert.execute();
        return 1;
    } catch (const std::exception& e) {
        message = e.what();
        return -1;
    }
}

int InsertFeeDetails(SqliteDatabase& db, std::string_view table, const messages::TE1InBean& request) {
    db.beginTransaction();
    const auto& head = request.MSG.HEAD;
    // One statement for the whole request: the head's values are bound once,
    // the line's values for each line. Texts of the request are bound without
    // a copy (the request outlives every run); the formatted dates and
    // numbers live in `formatted` until the line has been stored. A number goes
    // in as its "0.#####" text: the NUMBER column's numeric affinity makes it an
    // integer or a real exactly as the unquoted literal would.
    SqliteStatement insert = db.prepare(kc22InsertSql(table));
    insert.bindTextNoCopy(1, head.YYLSH);
    insert.bindTextNoCopy(2, head.YBLSH);
    std::string formatted[5];
    for (const auto& line : request.MSG.DETAIL) {
        formatted[0] = formatStoredDay(line.SFRQ);
        formatted[1] = formatStoredNumber(line.FYDJ);
        formatted[2] = formatStoredNumber(line.FYSL);
        formatted[3] = formatStoredNumber(line.FYJE);
        formatted[4] = formatStoredDay(line.CZRQ);
        const std::string_view values[] = {
            line.MXLSH,  line.XMBJ,   line.YBXMDM, line.BBH,   formatted[0], formatted[1], formatted[2],
            formatted[3], line.YBZFXD, line.CYFFBZ, line.YSDM, line.KSDM,    line.CFZXTS,  line.WCFBZ,
            line.CGPCH,  line.JZFBZ,  line.CZYXM,  formatted[4], line.TFBZ, line.OLDMXLSH, line.PRV1,
            line.PRV2,   line.PRV3,
        };
        int index = 3;
        for (std::string_view value : values) insert.bindTextNoCopy(index++, value);
        insert.execute();
    }
    db.commit();
    return 1;
}

void LoadRegistration(SqliteDatabase& db, std::string_view table, std::string_view yblsh,
                      messages::TD1InBean& registration) {
    SqliteStatement select = db.prepare(kc21SelectSql(table));
    select.bindText(1, yblsh);
    SqliteTable rows = select.queryAll();
    if (rows.eof()) {
        registration.HEAD.ErrCode = "-1";
        registration.HEAD.ErrDetail = VUSK_GBK("未查询到登记信息");
        return;
    }
    auto& out = registration.MSG.HEAD;
    out.YYLSH = rows.fieldAsString("YYLSH");
    out.SHBZH = rows.fieldAsString("SHBZH");
    out.SBKH = rows.fieldAsString("SBKH");
    out.SFZH = rows.fieldAsString("SFZH");
    out.RYXM = rows.fieldAsString("RYXM");
    out.MZZYBZ = rows.fieldAsString("MZZYBZ");
    out.PRV1 = rows.fieldAsString("PRV1");
    out.PRV2 = rows.fieldAsString("PRV2");
    out.PRV3 = rows.fieldAsString("PRV3");
    out.XZDM = rows.fieldAsString("XZDM");
    out.YLLB = rows.fieldAsString("YLLB");
    out.RYRQ = ParseStoredDateTime(rows.fieldAsString("RYRQ"));
    out.RYZDBM = rows.fieldAsString("RYZDBM");
    out.RYZDMC = rows.fieldAsString("RYZDMC");
    out.KSDM = storedInteger(rows.fieldAsString("KSDM"));
    out.YSDM = rows.fieldAsString("YSDM");
    out.CWHM = rows.fieldAsString("CWHM");
    out.BZBM = rows.fieldAsString("BZBM");
    out.XBS = rows.fieldAsString("XBS");
    out.LXZYBZ = rows.fieldAsString("LXZYBZ");
    out.ZYHM = rows.fieldAsString("ZYHM");
    out.CZYXM = rows.fieldAsString("CZYXM");
    out.CZRQ = ParseStoredDateTime(rows.fieldAsString("CZRQ"));
    registration.HEAD.ErrCode = "0";
}

}  // namespace vusk::interceptor
