#include "interceptor/store_schema.h"

namespace vusk::interceptor {
namespace {

using messages::TD1InHead;
using messages::TD1OutHead;
using messages::TE1InDetail;
using messages::TE1InHead;

constexpr Kc21Column kKc21[] = {
    {.name = "YBLSH", .type = "VARCHAR(20) PRIMARY KEY", .bracketed = true, .key = &TD1OutHead::YBLSH},
    {.name = "ADD_DATE", .type = "DATE DEFAULT (datetime('now','localtime'))"},
    {.name = "YYLSH", .type = "VARCHAR(20)", .bracketed = true, .text = &TD1InHead::YYLSH},
    {.name = "SHBZH", .type = "VARCHAR(20)", .text = &TD1InHead::SHBZH},
    {.name = "SBKH", .type = "VARCHAR2(20)", .text = &TD1InHead::SBKH},
    {.name = "SFZH", .type = "VARCHAR(20)", .text = &TD1InHead::SFZH},
    {.name = "RYXM", .type = "VARCHAR(25)", .text = &TD1InHead::RYXM},
    {.name = "MZZYBZ", .type = "VARCHAR(1)", .text = &TD1InHead::MZZYBZ},
    {.name = "PRV1", .type = "VARCHAR(2000)", .text = &TD1InHead::PRV1},
    {.name = "PRV2", .type = "VARCHAR(2000)", .text = &TD1InHead::PRV2},
    {.name = "PRV3", .type = "VARCHAR(2000)", .text = &TD1InHead::PRV3},
    {.name = "XZDM", .type = "VARCHAR(3)", .blankInSelect = true, .text = &TD1InHead::XZDM},
    {.name = "YLLB", .type = "VARCHAR(3)", .text = &TD1InHead::YLLB},
    {.name = "RYRQ", .type = "DATE", .date = &TD1InHead::RYRQ},
    {.name = "RYZDBM", .type = "VARCHAR(200)", .text = &TD1InHead::RYZDBM},
    {.name = "RYZDMC", .type = "VARCHAR(200)", .text = &TD1InHead::RYZDMC},
    {.name = "KSDM", .type = "VARCHAR(20)", .whole = &TD1InHead::KSDM},
    {.name = "YSDM", .type = "VARCHAR(20)", .text = &TD1InHead::YSDM},
    {.name = "CWHM", .type = "VARCHAR(20)", .text = &TD1InHead::CWHM},
    {.name = "BZBM", .type = "VARCHAR(50)", .text = &TD1InHead::BZBM},
    {.name = "XBS", .type = "VARCHAR(1000)", .text = &TD1InHead::XBS},
    {.name = "LXZYBZ", .type = "VARCHAR(3)", .text = &TD1InHead::LXZYBZ},
    {.name = "ZYHM", .type = "VARCHAR(50)", .text = &TD1InHead::ZYHM},
    {.name = "CZYXM", .type = "VARCHAR(50)", .text = &TD1InHead::CZYXM},
    {.name = "CZRQ", .type = "DATE", .date = &TD1InHead::CZRQ},
};

constexpr Kc22Column kKc22[] = {
    {.name = "YBLSH", .type = "VARCHAR(20)", .bracketed = true, .key = &TE1InHead::YBLSH},
    {.name = "YYLSH", .type = "VARCHAR(20)", .insertedFirst = true, .key = &TE1InHead::YYLSH},
    {.name = "MXLSH", .type = "VARCHAR(20)", .text = &TE1InDetail::MXLSH},
    {.name = "XMBJ", .type = "VARCHAR(3)", .text = &TE1InDetail::XMBJ},
    {.name = "YBXMDM", .type = "VARCHAR(20)", .text = &TE1InDetail::YBXMDM},
    {.name = "BBH", .type = "VARCHAR(10)", .text = &TE1InDetail::BBH},
    {.name = "SFRQ", .type = "DATE", .date = &TE1InDetail::SFRQ},
    {.name = "FYDJ", .type = "NUMBER", .number = &TE1InDetail::FYDJ},
    {.name = "FYSL", .type = "NUMBER", .number = &TE1InDetail::FYSL},
    {.name = "FYJE", .type = "NUMBER", .number = &TE1InDetail::FYJE},
    {.name = "YBZFXD", .type = "VARCHAR(50)", .text = &TE1InDetail::YBZFXD},
    {.name = "CYFFBZ", .type = "VARCHAR(3)", .text = &TE1InDetail::CYFFBZ},
    {.name = "YSDM", .type = "VARCHAR(20)", .text = &TE1InDetail::YSDM},
    {.name = "KSDM", .type = "VARCHAR(20)", .text = &TE1InDetail::KSDM},
    {.name = "CFZXTS", .type = "VARCHAR(4)", .text = &TE1InDetail::CFZXTS},
    {.name = "WCFBZ", .type = "VARCHAR(3)", .text = &TE1InDetail::WCFBZ},
    {.name = "CGPCH", .type = "VARCHAR(50)", .text = &TE1InDetail::CGPCH},
    {.name = "JZFBZ", .type = "VARCHAR(3)", .text = &TE1InDetail::JZFBZ},
    {.name = "CZYXM", .type = "VARCHAR(50)", .text = &TE1InDetail::CZYXM},
    {.name = "CZRQ", .type = "DATE", .date = &TE1InDetail::CZRQ},
    {.name = "TFBZ", .type = "VARCHAR(1)", .text = &TE1InDetail::TFBZ},
    {.name = "OLDMXLSH", .type = "VARCHAR(20)", .text = &TE1InDetail::OLDMXLSH},
    {.name = "PRV1", .type = "VARCHAR(2000)", .text = &TE1InDetail::PRV1},
    {.name = "PRV2", .type = "VARCHAR(2000)", .text = &TE1InDetail::PRV2},
    {.name = "PRV3", .type = "VARCHAR(2000)", .text = &TE1InDetail::PRV3},
};

template <typename Column>
std::string createSql(std::string_view table, std::span<const Column> columns) {
    std::string sql = "create table ";
    sql.append(table).append(" (");
    for (const Column& column : columns) {
        if (&column != columns.data()) sql += ',';
        if (column.bracketed) sql.append("[").append(column.name).append("]");
        else sql.append(column.name);
        sql.append(" ").append(column.type);
    }
    return sql + ")";
}

template <typename Column>
std::string insertSql(std::string_view table, std::span<const Column> columns) {
    std::string names, values;
    for (const Column* column : insertOrder(columns)) {
        if (!names.empty()) {
            names += ',';
            values += ',';
        }
        names.append(column->name);
        values.append(column->date ? "datetime(?)" : "?");
    }
    std::string sql = "insert into ";
    sql.append(table).append(" (").append(names).append(") Values (").append(values).append(")");
    return sql;
}

template <typename Column>
std::string selectSql(std::string_view table, std::span<const Column> columns) {
    std::string sql = "select ";
    bool first = true;
    for (const Column* column : insertOrder(columns)) {
        if (!first) sql += ',';
        if (column->blankInSelect) sql += ' ';
        sql.append(column->name);
        first = false;
    }
    sql.append(" from ").append(table).append(" where yblsh = ?");
    return sql;
}

std::string indexSql(std::string_view tableName, std::string_view column) {
    std::string sql = "CREATE INDEX IDX_";
    sql.append(tableName).append(" ON [").append(tableName).append("]([").append(column).append("]);");
    return sql;
}

}  // namespace

std::string InterceptorTableName(std::string_view baseName) {
    std::string name(baseName);
    name.append(InterceptorTableSuffix);
    return name;
}

std::span<const Kc21Column> kc21Columns() { return kKc21; }
std::span<const Kc22Column> kc22Columns() { return kKc22; }

std::string Kc21CreateSql(std::string_view tableName) { return createSql(tableName, kc21Columns()); }
std::string Kc22CreateSql(std::string_view tableName) { return createSql(tableName, kc22Columns()); }
std::string Kc21IndexSql(std::string_view tableName) { return indexSql(tableName, "ADD_DATE"); }
std::string Kc22IndexSql(std::string_view tableName) { return indexSql(tableName, "YBLSH"); }
std::string Kc21InsertSql(std::string_view tableName) { return insertSql(tableName, kc21Columns()); }
std::string Kc22InsertSql(std::string_view tableName) { return insertSql(tableName, kc22Columns()); }
std::string Kc21SelectSql(std::string_view tableName) { return selectSql(tableName, kc21Columns()); }
std::string Kc22SelectSql(std::string_view tableName) { return selectSql(tableName, kc22Columns()); }

}  // namespace vusk::interceptor
