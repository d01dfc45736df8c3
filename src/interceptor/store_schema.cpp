#include "interceptor/store_schema.h"

namespace vusk::interceptor {

namespace {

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

std::string Kc21CreateSql(std::string_view tableName) {
    std::string sql = "create table ";
    sql.append(tableName);
    sql.append(
        " ([YBLSH] VARCHAR(20) PRIMARY KEY,"
        "ADD_DATE DATE DEFAULT (datetime('now','localtime')),"
        "[YYLSH] VARCHAR(20),"
        "SHBZH VARCHAR(20),"
        "SBKH VARCHAR2(20),"
        "SFZH VARCHAR(20),"
        "RYXM VARCHAR(25),"
        "MZZYBZ VARCHAR(1),"
        "PRV1 VARCHAR(2000),"
        "PRV2 VARCHAR(2000),"
        "PRV3 VARCHAR(2000),"
        "XZDM VARCHAR(3),"
        "YLLB VARCHAR(3),"
        "RYRQ DATE,"
        "RYZDBM VARCHAR(200),"
        "RYZDMC VARCHAR(200),"
        "KSDM VARCHAR(20),"
        "YSDM VARCHAR(20),"
        "CWHM VARCHAR(20),"
        "BZBM VARCHAR(50),"
        "XBS VARCHAR(1000),"
        "LXZYBZ VARCHAR(3),"
        "ZYHM VARCHAR(50),"
        "CZYXM VARCHAR(50),"
        "CZRQ DATE)");
    return sql;
}

std::string Kc22CreateSql(std::string_view tableName) {
    std::string sql = "create table ";
    sql.append(tableName);
    sql.append(
        " ([YBLSH] VARCHAR(20),"
        "YYLSH VARCHAR(20),"
        "MXLSH VARCHAR(20),"
        "XMBJ VARCHAR(3),"
        "YBXMDM VARCHAR(20),"
        "BBH VARCHAR(10),"
        "SFRQ DATE,"
        "FYDJ NUMBER,"
        "FYSL NUMBER,"
        "FYJE NUMBER,"
        "YBZFXD VARCHAR(50),"
        "CYFFBZ VARCHAR(3),"
        "YSDM VARCHAR(20),"
        "KSDM VARCHAR(20),"
        "CFZXTS VARCHAR(4),"
        "WCFBZ VARCHAR(3),"
        "CGPCH VARCHAR(50),"
        "JZFBZ VARCHAR(3),"
        "CZYXM VARCHAR(50),"
        "CZRQ DATE,"
        "TFBZ VARCHAR(1),"
        "OLDMXLSH VARCHAR(20),"
        "PRV1 VARCHAR(2000),"
        "PRV2 VARCHAR(2000),"
        "PRV3 VARCHAR(2000))");
    return sql;
}

std::string Kc21IndexSql(std::string_view tableName) { return indexSql(tableName, "ADD_DATE"); }

std::string Kc22IndexSql(std::string_view tableName) { return indexSql(tableName, "YBLSH"); }

}  // namespace vusk::interceptor
