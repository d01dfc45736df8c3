#include "interceptor/monitoring_store.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

#include "interceptor/intercept.h"
#include "interceptor/interceptor_fixtures.h"
#include "interceptor/store_schema.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/temp_root.h"

namespace vusk::interceptor {
namespace {

using test::d1Reply;
using test::d1Request;
using test::e1Reply;
using test::e1Request;
using test::feeLine;
using test::registrationFields;
using test::with;

const std::string kKc21 = "KC2120170405";
const std::string kKc22 = "KC2220170405";

// The statements exactly as the store has always written them.
TEST(StoreSchema, StatementsOfBothTables) {
    const std::pair<std::string, std::string> cases[] = {
        {Kc21CreateSql("T"),
         "create table T ([YBLSH] VARCHAR(20) PRIMARY KEY,ADD_DATE DATE DEFAULT (datetime('now','localtime')),"
         "[YYLSH] VARCHAR(20),SHBZH VARCHAR(20),SBKH VARCHAR2(20),SFZH VARCHAR(20),RYXM VARCHAR(25),"
         "MZZYBZ VARCHAR(1),PRV1 VARCHAR(2000),PRV2 VARCHAR(2000),PRV3 VARCHAR(2000),XZDM VARCHAR(3),"
         "YLLB VARCHAR(3),RYRQ DATE,RYZDBM VARCHAR(200),RYZDMC VARCHAR(200),KSDM VARCHAR(20),YSDM VARCHAR(20),"
         "CWHM VARCHAR(20),BZBM VARCHAR(50),XBS VARCHAR(1000),LXZYBZ VARCHAR(3),ZYHM VARCHAR(50),"
         "CZYXM VARCHAR(50),CZRQ DATE)"},
        {Kc22CreateSql("T"),
         "create table T ([YBLSH] VARCHAR(20),YYLSH VARCHAR(20),MXLSH VARCHAR(20),XMBJ VARCHAR(3),"
         "YBXMDM VARCHAR(20),BBH VARCHAR(10),SFRQ DATE,FYDJ NUMBER,FYSL NUMBER,FYJE NUMBER,YBZFXD VARCHAR(50),"
         "CYFFBZ VARCHAR(3),YSDM VARCHAR(20),KSDM VARCHAR(20),CFZXTS VARCHAR(4),WCFBZ VARCHAR(3),"
         "CGPCH VARCHAR(50),JZFBZ VARCHAR(3),CZYXM VARCHAR(50),CZRQ DATE,TFBZ VARCHAR(1),OLDMXLSH VARCHAR(20),"
         "PRV1 VARCHAR(2000),PRV2 VARCHAR(2000),PRV3 VARCHAR(2000))"},
        {Kc21IndexSql("T"), "CREATE INDEX IDX_T ON [T]([ADD_DATE]);"},
        {Kc22IndexSql("T"), "CREATE INDEX IDX_T ON [T]([YBLSH]);"},
        {Kc21InsertSql("T"),
         "insert into T (YBLSH,YYLSH,SHBZH,SBKH,SFZH,RYXM,MZZYBZ,PRV1,PRV2,PRV3,XZDM,YLLB,RYRQ,RYZDBM,RYZDMC,KSDM,"
         "YSDM,CWHM,BZBM,XBS,LXZYBZ,ZYHM,CZYXM,CZRQ) "
         "Values (?,?,?,?,?,?,?,?,?,?,?,?,datetime(?),?,?,?,?,?,?,?,?,?,?,datetime(?))"},
        {Kc22InsertSql("T"),
         "insert into T (YYLSH,YBLSH,MXLSH,XMBJ,YBXMDM,BBH,SFRQ,FYDJ,FYSL,FYJE,YBZFXD,CYFFBZ,YSDM,KSDM,CFZXTS,WCFBZ,"
         "CGPCH,JZFBZ,CZYXM,CZRQ,TFBZ,OLDMXLSH,PRV1,PRV2,PRV3) "
         "Values (?,?,?,?,?,?,datetime(?),?,?,?,?,?,?,?,?,?,?,?,?,datetime(?),?,?,?,?,?)"},
        {Kc21SelectSql("T"),
         "select YBLSH,YYLSH,SHBZH,SBKH,SFZH,RYXM,MZZYBZ,PRV1,PRV2,PRV3, XZDM,YLLB,RYRQ,RYZDBM,RYZDMC,KSDM,YSDM,"
         "CWHM,BZBM,XBS,LXZYBZ,ZYHM,CZYXM,CZRQ from T where yblsh = ?"},
        {Kc22SelectSql("T"),
         "select YYLSH,YBLSH,MXLSH,XMBJ,YBXMDM,BBH,SFRQ,FYDJ,FYSL,FYJE,YBZFXD,CYFFBZ,YSDM,KSDM,CFZXTS,WCFBZ,CGPCH,"
         "JZFBZ,CZYXM,CZRQ,TFBZ,OLDMXLSH,PRV1,PRV2,PRV3 from T where yblsh = ?"},
    };
    for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

class MonitoringStoreTest : public ::testing::Test {
protected:
    void SetUp() override { test::switchMonitoringOn(); }
    void TearDown() override { test::switchMonitoringOn(false); }

    int intercept(const std::string& biztype, const std::string& request, std::string reply = {}) {
        return Intercept("H0001", biztype, "10.0.0.1", request, reply, message);
    }
    int registerVisit(const std::string& yblsh, const test::Fields& fields = registrationFields()) {
        return intercept("D1", d1Request(fields), d1Reply(yblsh));
    }
    SqliteTable query(const std::string& sql) { return SqliteDatabase(test::storeFile()).query(sql); }
    size_t rowCount(const std::string& table) {
        return std::stoul(query("select count(*) from " + table).fieldAsString(0));
    }

    vusk::test::TempRoot root;
    std::string message = "untouched";
};

TEST_F(MonitoringStoreTest, SwitchOffOrSkippedTransactionsOpenNoFile) {
    const struct {
        bool switchOn;
        std::string biztype, request, reply;
    } cases[] = {
        {false, "D1", d1Request(), d1Reply("YB1")},
        {false, "E1", e1Request("YB1", {feeLine("1")}), e1Reply()},
        {false, "F1", test::f1Request("YB1"), ""},
        {true, "J1", d1Request(), d1Reply("YB1")},
        {true, "d1", d1Request(), d1Reply("YB1")},
        {true, "D1", d1Request(with(registrationFields(), "MZZYBZ", "1")), d1Reply("YB1")},
        {true, "D1", d1Request(), d1Reply("YB1", "-1")},
        {true, "E1", e1Request("YB1", {feeLine("1")}), e1Reply("-1")},
    };
    for (const auto& c : cases) {
        test::switchMonitoringOn(c.switchOn);
        EXPECT_EQ(intercept(c.biztype, c.request, c.reply), 1) << c.biztype;
        EXPECT_FALSE(std::filesystem::exists(test::storeFile())) << c.biztype << " " << c.switchOn;
    }
    EXPECT_EQ(message, "untouched");
}

TEST_F(MonitoringStoreTest, FirstRegistrationCreatesTheStoreAndKeepsEveryValueAsWritten) {
    const std::time_t before = std::time(nullptr);
    test::Fields fields = with(registrationFields(), "RYXM", "O'Neil \x81\x7C");  // quote, GBK trail "|"
    ASSERT_EQ(registerVisit("YB'1", fields), 1);
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(message, "untouched");

    SqliteTable schema = query("select type, name from sqlite_master order by name");
    ASSERT_EQ(schema.rowCount(), 3u);  // the table, its index and the primary key's index
    EXPECT_EQ(schema.fieldAsString("name"), "IDX_KC2120170405");
    schema.next();
    EXPECT_EQ(schema.fieldAsString("name"), kKc21);

    SqliteTable row = query("select *, typeof(RYRQ) as RYRQ_TYPE, typeof(KSDM) as KSDM_TYPE from " + kKc21);
    ASSERT_EQ(row.rowCount(), 1u);
    const std::pair<const char*, std::string> stored[] = {
        {"YBLSH", "YB'1"},      {"YYLSH", "MZ0001"}, {"SHBZH", "SB123"},   {"SBKH", "K7788"},
        {"SFZH", "110101199003071234"}, {"RYXM", "O'Neil \x81\x7C"}, {"MZZYBZ", "0"}, {"PRV1", "p1"},
        {"PRV2", ""},           {"PRV3", "p3"},      {"XZDM", "310"},      {"YLLB", "11"},
        {"RYRQ", "2024-03-05 00:00:00"}, {"RYRQ_TYPE", "text"}, {"RYZDBM", "C03"}, {"RYZDMC", VUSK_GBK("感冒")},
        {"KSDM", "12"},         {"KSDM_TYPE", "text"}, {"YSDM", "D042"},   {"CWHM", "B7"},
        {"BZBM", "A01,B02"},    {"XBS", VUSK_GBK("无")}, {"LXZYBZ", "0"},  {"ZYHM", "ZY9"},
        {"CZYXM", VUSK_GBK("李四")}, {"CZRQ", "2024-03-06 00:00:00"},
    };
    for (const auto& [column, value] : stored) EXPECT_EQ(row.fieldAsString(column), value) << column;

    // ADD_DATE: the local time of the insert.
    std::tm tm{};
    ASSERT_TRUE(strptime(row.fieldAsString("ADD_DATE").c_str(), "%Y-%m-%d %H:%M:%S", &tm)) << row.fieldAsString("ADD_DATE");
    tm.tm_isdst = -1;
    const std::time_t added = std::mktime(&tm);
    EXPECT_GE(added, before - 1);
    EXPECT_LE(added, after + 1);
}

TEST_F(MonitoringStoreTest, LoadRegistrationReadsTheStoredVisitBack) {
    ASSERT_EQ(registerVisit("YB1", with(registrationFields(), "RYXM", "O'Neil")), 1);
    SqliteDatabase db(test::storeFile());
    messages::TD1InBean loaded;
    LoadRegistration(db, kKc21, "YB1", loaded);
    EXPECT_EQ(loaded.HEAD.ErrCode, "0");
    const auto& head = loaded.MSG.HEAD;
    EXPECT_EQ(head.RYXM, "O'Neil");
    EXPECT_EQ(head.SFZH, "110101199003071234");
    EXPECT_EQ(head.BZBM, "A01,B02");
    EXPECT_EQ(head.PRV2, "");
    EXPECT_EQ(head.KSDM, 12);
    EXPECT_DOUBLE_EQ(head.RYRQ, platform::encodeDate(2024, 3, 5));  // the time of day is not kept
    EXPECT_DOUBLE_EQ(head.CZRQ, platform::encodeDate(2024, 3, 6));
    EXPECT_EQ(head.YLJGDM, "");
    EXPECT_EQ(head.CSRQ, 0);

    messages::TD1InBean missing;
    LoadRegistration(db, kKc21, "YB2", missing);
    EXPECT_EQ(missing.HEAD.ErrCode, "-1");
    EXPECT_EQ(missing.HEAD.ErrDetail, VUSK_GBK("未查询到登记信息"));
}

TEST_F(MonitoringStoreTest, StoredKsdmThatIsNoWholeNumberLoadsAsZero) {
    ASSERT_EQ(registerVisit("YB1"), 1);
    SqliteDatabase db(test::storeFile());
    const struct {
        const char* stored;
        int loaded;
    } cases[] = {{"12A", 0}, {"", 0}, {"1.5", 0}, {"-7", -7}, {"99999999999", 0}};
    for (const auto& c : cases) {
        SqliteStatement update = db.prepare("update " + kKc21 + " set KSDM = ?");
        update.bindText(1, c.stored);
        update.execute();
        messages::TD1InBean loaded;
        LoadRegistration(db, kKc21, "YB1", loaded);
        EXPECT_EQ(loaded.MSG.HEAD.KSDM, c.loaded) << c.stored;
    }
}

TEST_F(MonitoringStoreTest, SecondRegistrationOfTheSameYblshFailsAndKeepsTheFirst) {
    ASSERT_EQ(registerVisit("YB1"), 1);
    EXPECT_EQ(registerVisit("YB1", with(registrationFields(), "RYXM", "other")), -1);
    EXPECT_EQ(message, "UNIQUE constraint failed: KC2120170405.YBLSH");
    EXPECT_EQ(query("select RYXM from " + kKc21).fieldAsString(0), VUSK_GBK("张三"));
    EXPECT_EQ(rowCount(kKc21), 1u);
}

// Only a text read to its root's end tag is stored: a cut one or one past the
// reader's limit would store a part as the whole and report success.
TEST_F(MonitoringStoreTest, ATransactionNotReadWholeStoresNothingAndAnswersMinusOne) {
    ASSERT_EQ(registerVisit("YB1"), 1);
    const std::string e1 = e1Request("YB1", {feeLine("1"), feeLine("2")});
    const std::string d1 = d1Request();
    const std::vector<test::Fields> manyLines(50000, feeLine("9"));
    const struct {
        const char* what;
        std::string biztype, request, reply;
        std::string reason;  // UTF-8, the start of the message
    } cases[] = {
        {"E1 past the node limit", "E1", e1Request("YB1", manyLines), e1Reply(),
         "E1请求报文不完整,未保存:too many nodes at byte "},
        {"E1 cut inside a line", "E1", e1.substr(0, e1.rfind("<YBXMDM>") + 8), e1Reply(),
         "E1请求报文不完整,未保存:end of text at byte "},
        {"E1 reply cut", "E1", e1, e1Reply().substr(0, 60), "E1应答报文不完整,未保存:"},
        {"D1 cut", "D1", d1.substr(0, d1.find("<CZRQ>") + 6), d1Reply("YB2"),
         "D1请求报文不完整,未保存:end of text at byte "},
        {"D1 reply cut inside its YBLSH", "D1", d1, d1Reply("YB2345").substr(0, d1Reply("YB2345").find("345")),
         "D1应答报文不完整,未保存:"},
    };
    for (const auto& c : cases) {
        message = "untouched";
        EXPECT_EQ(intercept(c.biztype, c.request, c.reply), -1) << c.what;
        EXPECT_EQ(message.rfind(platform::utf8ToGbk(c.reason), 0), 0u) << c.what << ": " << message;
    }
    EXPECT_EQ(rowCount(kKc21), 1u);
    EXPECT_EQ(query("select count(*) from sqlite_master where name = '" + kKc22 + "'").fieldAsString(0), "0");
}

TEST_F(MonitoringStoreTest, FeeLinesKeepNumbersAsNumbersAndReadBackAsText) {
    ASSERT_EQ(registerVisit("YB1"), 1);
    test::Fields second = with(with(with(feeLine("2"), "FYDJ", "0.1234567"), "FYSL", "-3"), "FYJE", "");
    ASSERT_EQ(intercept("E1", e1Request("YB1", {feeLine("1"), second}), e1Reply()), 1);

    SqliteTable rows = query("select *, typeof(FYDJ) as TD, typeof(FYSL) as TS, typeof(FYJE) as TJ, "
                             "typeof(SFRQ) as TR from " + kKc22 + " order by rowid");
    ASSERT_EQ(rows.rowCount(), 2u);
    const std::pair<const char*, std::string> first[] = {
        {"YBLSH", "YB1"}, {"YYLSH", "MZ0001"}, {"MXLSH", "1"}, {"XMBJ", "1"}, {"YBXMDM", "X1"}, {"BBH", "v2"},
        {"SFRQ", "2024-03-05 00:00:00"}, {"TR", "text"},
        {"FYDJ", "12.5"}, {"TD", "real"}, {"FYSL", "2"}, {"TS", "integer"}, {"FYJE", "25"}, {"TJ", "integer"},
        {"YBZFXD", "z"}, {"CYFFBZ", "0"}, {"YSDM", "D042"}, {"KSDM", "12"}, {"CFZXTS", "3"}, {"WCFBZ", "0"},
        {"CGPCH", "C1"}, {"JZFBZ", "0"}, {"CZYXM", VUSK_GBK("李四")}, {"CZRQ", "2024-03-06 00:00:00"},
        {"TFBZ", "0"}, {"OLDMXLSH", ""}, {"PRV1", "a"}, {"PRV2", "b"}, {"PRV3", "c"},
    };
    for (const auto& [column, value] : first) EXPECT_EQ(rows.fieldAsString(column), value) << column;
    rows.next();
    const std::pair<const char*, std::string> secondRow[] = {
        {"MXLSH", "2"}, {"FYDJ", "0.12346"}, {"TD", "real"}, {"FYSL", "-3"}, {"TS", "integer"},
        {"FYJE", "0"}, {"TJ", "integer"},
    };
    for (const auto& [column, value] : secondRow) EXPECT_EQ(rows.fieldAsString(column), value) << column;

    SqliteTable index = query("select name from sqlite_master where type = 'index' and tbl_name = '" + kKc22 + "'");
    EXPECT_EQ(index.fieldAsString(0), "IDX_KC2220170405");
}

TEST_F(MonitoringStoreTest, FeeLinesNeedAStoredRegistration) {
    // No KC21 yet: the lookup fails and nothing is stored.
    EXPECT_THROW(intercept("E1", e1Request("YB1", {feeLine("1")}), e1Reply()), Error);
    ASSERT_EQ(registerVisit("YB1"), 1);
    EXPECT_EQ(intercept("E1", e1Request("YB9", {feeLine("1")}), e1Reply()), 1);
    EXPECT_EQ(query("select count(*) from sqlite_master where name = '" + kKc22 + "'").fieldAsString(0), "0");
    EXPECT_EQ(message, "untouched");
}

TEST_F(MonitoringStoreTest, FeeDetailsWithoutLinesCreateTheEmptyTable) {
    ASSERT_EQ(registerVisit("YB1"), 1);
    EXPECT_EQ(intercept("E1", e1Request("YB1", {}), e1Reply()), 1);
    EXPECT_EQ(rowCount(kKc22), 0u);
}

TEST_F(MonitoringStoreTest, FailingFeeLineStoresNoLineOfItsRequest) {
    ASSERT_EQ(registerVisit("YB1"), 1);
    ASSERT_EQ(intercept("E1", e1Request("YB1", {}), e1Reply()), 1);
    SqliteDatabase(test::storeFile())
        .execute("create trigger fail_third before insert on " + kKc22 +
                 " when new.MXLSH = '3' begin select raise(abort, 'third line refused'); end");
    try {
        intercept("E1", e1Request("YB1", {feeLine("1"), feeLine("2"), feeLine("3"), feeLine("4")}), e1Reply());
        FAIL() << "the third line was stored";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "third line refused");
    }
    EXPECT_EQ(rowCount(kKc22), 0u);
    // The store is usable afterwards: the transaction did not outlive the call.
    EXPECT_EQ(intercept("E1", e1Request("YB1", {feeLine("1"), feeLine("2")}), e1Reply()), 1);
    EXPECT_EQ(rowCount(kKc22), 2u);
}

}  // namespace
}  // namespace vusk::interceptor
