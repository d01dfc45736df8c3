#include "interceptor/settlement_audit.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <mutex>
#include <regex>
#include <vector>

#include "backend/day_file_log.h"
#include "backend/loopback_server.h"
#include "core/helpers.h"
#include "interceptor/intercept.h"
#include "interceptor/interceptor_fixtures.h"
#include "interceptor/monitoring_store.h"
#include "json/writer.h"
#include "messages/message_xml.h"
#include "platform/error.h"
#include "support/temp_root.h"

namespace vusk::interceptor {
namespace {

using test::d1Reply;
using test::d1Request;
using test::e1Reply;
using test::e1Request;
using test::f1Request;
using test::feeLine;
using test::registrationFields;
using test::with;

// Local time 2024-03-07 09:15:00.
std::chrono::system_clock::time_point fixedLocalTime() {
    std::tm tm{};
    tm.tm_year = 2024 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 7;
    tm.tm_hour = 9;
    tm.tm_min = 15;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// The monitoring service: records every body it receives.
class MonitoringPeer {
public:
    MonitoringPeer()
        : server_([this](httplib::Server& s) {
              s.Post("/his/realcheck/audit", [this](const httplib::Request& request, httplib::Response& response) {
                  std::lock_guard lock(mutex_);
                  bodies_.push_back(request.body);
                  response.set_content("{\"code\":0}", "application/json");
              });
          }) {}
    std::string url() const { return server_.url("/his/realcheck/audit"); }
    std::vector<std::string> bodies() {
        std::lock_guard lock(mutex_);
        return bodies_;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> bodies_;
    vusk::test::LoopbackServer server_;
};

std::string gbkText(const json::Value& value) { return json::writeCompact(value); }

messages::TD1InBean registrationOf(const test::Fields& fields) {
    messages::TD1InBean bean;
    messages::XmlToBean(d1Request(fields), bean);
    bean.HEAD.ErrCode = "0";
    return bean;
}

messages::TF1InBean settlementOf(const test::Fields& extra = {}) {
    messages::TF1InBean bean;
    messages::XmlToBean(f1Request("YB1", extra), bean);
    return bean;
}

TEST(BuildDiagnoses, NumbersTheLinesOfBzbmThenDischargeThenAdmission) {
    const std::string none = VUSK_GBK("无");
    const struct {
        std::string bzbm, cyzdbm, cyzdmc, ryzdbm, ryzdmc;
        std::string expected;
    } cases[] = {
        {"A01,B02", "", "", "C03", "cold",
         R"({"diagnoses":[{"diagnose_desc":"A01","diagnose_code":"A01","diagnose_no":"1"},)"
         R"({"diagnose_desc":"B02","diagnose_code":"B02","diagnose_no":"2"},)"
         R"({"diagnose_desc":"cold","diagnose_code":"C03","diagnose_no":"3"}]})"},
        {"A01,", "", "", "", "", R"({"diagnoses":[{"diagnose_desc":"A01","diagnose_code":"A01","diagnose_no":"1"}]})"},
        {"A01,,B02", "", "", "", "",
         R"({"diagnoses":[{"diagnose_desc":"A01","diagnose_code":"A01","diagnose_no":"1"},)"
         R"({"diagnose_desc":"","diagnose_code":"","diagnose_no":"2"},)"
         R"({"diagnose_desc":"B02","diagnose_code":"B02","diagnose_no":"3"}]})"},
        {",", "", "", "", "", R"({"diagnoses":[{"diagnose_desc":"","diagnose_code":"","diagnose_no":"1"}]})"},
        {"A01\r\nB02\rC03\n", "D09", "out", "", "",
         R"({"diagnoses":[{"diagnose_desc":"A01","diagnose_code":"A01","diagnose_no":"1"},)"
         R"({"diagnose_desc":"B02","diagnose_code":"B02","diagnose_no":"2"},)"
         R"({"diagnose_desc":"C03","diagnose_code":"C03","diagnose_no":"3"},)"
         R"({"diagnose_desc":"out","diagnose_code":"D09","diagnose_no":"4"}]})"},
        // A GBK character whose trail byte is "," would be 0x2C: impossible, but "\x81\x7C" must stay whole.
        {"\x81\x7C,X", "", "", "", "",
         "{\"diagnoses\":[{\"diagnose_desc\":\"\x81\x7C\",\"diagnose_code\":\"\x81\x7C\",\"diagnose_no\":\"1\"},"
         "{\"diagnose_desc\":\"X\",\"diagnose_code\":\"X\",\"diagnose_no\":\"2\"}]}"},
        {"", "", "", "", "",
         "{\"diagnoses\":[{\"diagnose_desc\":\"" + none + "\",\"diagnose_code\":\"" + none +
             "\",\"diagnose_no\":\"1\"}]}"},
    };
    for (const auto& c : cases) {
        messages::TD1InBean registration;
        registration.MSG.HEAD.BZBM = c.bzbm;
        registration.MSG.HEAD.RYZDBM = c.ryzdbm;
        registration.MSG.HEAD.RYZDMC = c.ryzdmc;
        messages::TF1InBean request;
        request.MSG.HEAD.CYZDBM = c.cyzdbm;
        request.MSG.HEAD.CYZDMC = c.cyzdmc;
        EXPECT_EQ(gbkText(BuildDiagnoses(registration, request)), c.expected) << c.bzbm;
    }
}

class SettlementAuditTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::switchMonitoringOn();
        core::mutableSettingsForTesting().MonitorAddress = peer.url();
        platform::setClockForTesting(fixedLocalTime);
    }
    void TearDown() override {
        platform::setClockForTesting({});
        test::switchMonitoringOn(false);
    }

    int intercept(const std::string& biztype, const std::string& request, std::string reply = {}) {
        std::string message = "untouched";
        const int result = Intercept("H0001", biztype, "10.0.0.1", request, reply, message);
        EXPECT_EQ(message, "untouched");
        return result;
    }
    void storeVisit(const test::Fields& registration, const std::vector<test::Fields>& lines) {
        ASSERT_EQ(intercept("D1", d1Request(registration), d1Reply("YB1")), 1);
        ASSERT_EQ(intercept("E1", e1Request("YB1", lines), e1Reply()), 1);
    }
    std::string documentOf(const test::Fields& registration, const test::Fields& settlement = {}) {
        SqliteDatabase db = openInterceptorDb();
        return gbkText(buildAuditDocument(db, "H0001", registrationOf(registration), settlementOf(settlement)));
    }

    vusk::test::TempRoot root;
    MonitoringPeer peer;
};

TEST_F(SettlementAuditTest, PostsTheStoredVisitMemberForMember) {
    test::Fields second = with(with(with(feeLine("2"), "XMBJ", "2"), "YBXMDM", "Y7"), "FYDJ", "0.5");
    second = with(with(second, "FYSL", "3"), "FYJE", "1.5");
    storeVisit(registrationFields(), {feeLine("1"), second});
    std::string reply;
    EXPECT_EQ(intercept("F1",
                        f1Request("YB1", {{"CYZDBM", "D09"}, {"CYZDMC", VUSK_GBK("出院诊断")},
                                          {"CZYXM", VUSK_GBK("王五")}}),
                        reply),
              1);
    EXPECT_EQ(reply, "");

    const std::vector<std::string> bodies = peer.bodies();
    ASSERT_EQ(bodies.size(), 1u);
    // The serial's six random digits are the only free part.
    std::smatch serial;
    ASSERT_TRUE(std::regex_search(bodies[0], serial, std::regex("\"tran_serial_no\":\"YB120240307091500([0-9]{6})\"")))
        << bodies[0];
    const std::string expected =
        R"({"public_type":"audit","auth_token":"ZKW","content":{"sex":"男","doctor_advice_no":"YB1",)"
        R"("in_hosp_date":"20240305","diagnoses":[)"
        R"({"diagnose_desc":"A01","diagnose_code":"A01","diagnose_no":"1"},)"
        R"({"diagnose_desc":"B02","diagnose_code":"B02","diagnose_no":"2"},)"
        R"({"diagnose_desc":"出院诊断","diagnose_code":"D09","diagnose_no":"3"},)"
        R"({"diagnose_desc":"感冒","diagnose_code":"C03","diagnose_no":"4"}],)"
        R"("operate_mac":"aa-bb-cc-dd-ee","doctor_name":"D042","doctor_code":"D042",)"
        R"("operate_ip":")" + platform::gbkToUtf8(core::GetLocalIP()) +
        R"(","insurance_type":"66","operate_time":"20240307091500","patient_name":"张三","advice_details":[)"
        R"({"hospital_code":"X1","deliver_way":"","amount":"25","dose_unit":"个","single_dose_number":"1",)"
        R"("use_day":"1","project_name":"无","project_code":"X1","take_frequence":"1/日","medical_number":"2",)"
        R"("price":"12.5","item_tag":"2"},)"
        R"({"hospital_code":"Y7","deliver_way":"","amount":"1.5","dose_unit":"个","single_dose_number":"1",)"
        R"("use_day":"1","project_name":"无","project_code":"Y7","take_frequence":"1/日","medical_number":"3",)"
        R"("price":"0.5","item_tag":"1"}],)"
        R"("tran_serial_no":"YB120240307091500)" + serial[1].str() +
        R"(","medical_dept_name":"无","medical_dept_code":"12","visit_no":"MZ0001",)"
        R"("operate_person_name":"王五","operate_person_code":"王五","birth_date":"19900307000000",)"
        R"("medicine_type":"11","visit_type":"2","operate_machine_code":"","card_no":"K7788"},"org_code":"H0001"})";
    EXPECT_EQ(bodies[0], expected);
}

TEST_F(SettlementAuditTest, IdentityNumberOperatorAndNamesShapeTheirMembers) {
    ASSERT_EQ(intercept("D1", d1Request(), d1Reply("YB0")), 1);
    ASSERT_EQ(intercept("E1", e1Request("YB0", {}), e1Reply()), 1);
    const struct {
        test::Fields registration;
        test::Fields settlement;
        std::vector<std::string> parts;  // UTF-8
    } cases[] = {
        {with(registrationFields(), "SFZH", "110101199003071244"), {},
         {R"("sex":"女")", R"("birth_date":"19900307000000")"}},
        {with(registrationFields(), "SFZH", "110101900307123"), {},  // 15 digits: the fallback
         {R"("sex":"男")", R"("birth_date":"19970101000000")"}},
        {registrationFields(), {{"CZYXM", ""}},
         {R"("operate_person_name":"","operate_person_code":"无")", R"("advice_details":[])"}},
        {with(registrationFields(), "RYXM", platform::utf8ToGbk("O\"Neil \\ 张/")), {},
         {R"("patient_name":"O\"Neil \\ 张/")"}},
    };
    for (const auto& c : cases) {
        const std::string document = platform::gbkToUtf8(documentOf(c.registration, c.settlement));
        for (const std::string& part : c.parts) EXPECT_NE(document.find(part), std::string::npos) << part << "\n" << document;
    }
}

TEST_F(SettlementAuditTest, NothingIsPostedWithoutAStoredVisit) {
    // No store at all: the registration lookup fails.
    EXPECT_THROW(intercept("F1", f1Request("YB1")), Error);
    // A registration but no fee-detail table yet.
    ASSERT_EQ(intercept("D1", d1Request(), d1Reply("YB1")), 1);
    EXPECT_THROW(intercept("F1", f1Request("YB1")), Error);
    // An unknown YBLSH.
    ASSERT_EQ(intercept("E1", e1Request("YB1", {}), e1Reply()), 1);
    EXPECT_EQ(intercept("F1", f1Request("YB2")), 1);
    EXPECT_TRUE(peer.bodies().empty());
}

TEST_F(SettlementAuditTest, UnreachableServiceStillGivesOne) {
    storeVisit(registrationFields(), {feeLine("1")});
    vusk::test::RefusingPort refusing;
    core::mutableSettingsForTesting().MonitorAddress = refusing.url("/his/realcheck/audit");
    std::string reply;
    EXPECT_EQ(intercept("F1", f1Request("YB1"), reply), 1);
    EXPECT_EQ(reply, "");
}

// The host sees nothing of an audit that was not posted: the day-file log
// tells a support engineer why.
TEST_F(SettlementAuditTest, EveryAuditThatIsNotPostedLeavesAnErrorLineWithItsReason) {
    vusk::test::DayFileLog dayLog(root.path() / "host");
    vusk::test::RefusingPort refusing;
    const std::string failed = platform::utf8ToGbk("error:医保监控审核未发送:");
    struct Step {
        const char* what;
        std::function<void()> prepare;
        std::string reason;  // the start of the reason after `failed`, or the whole serial line's text
    } steps[] = {
        {"no store", [] {}, "no such table: KC2120170405"},
        {"no fee-detail table", [&] { intercept("D1", d1Request(), d1Reply("YB1")); }, "no such table: KC2220170405"},
        {"no registration", [&] { intercept("E1", e1Request("YB1", {}), e1Reply()); }, platform::utf8ToGbk("未查询到登记信息 YB9")},
        {"refused service",
         [&] { core::mutableSettingsForTesting().MonitorAddress = refusing.url("/his/realcheck/audit"); }, ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        dayLog.clear();
        step.prepare();
        try {
            intercept("F1", f1Request(std::string(step.what) == "no registration" ? "YB9" : "YB1"));
        } catch (const Error&) {
        }
        const std::vector<std::string> lines = dayLog.lines();
        ASSERT_FALSE(lines.empty());
        if (step.reason.empty()) {  // the post's own lines: the body, then the serial and the transport's text
            EXPECT_NE(lines.back().find("\t"), std::string::npos) << lines.back();
            EXPECT_GT(lines.back().size(), 30u) << lines.back();
        } else {
            EXPECT_EQ(lines.back().substr(0, failed.size()), failed) << lines.back();
            EXPECT_NE(lines.back().find(step.reason), std::string::npos) << lines.back();
        }
    }
    EXPECT_TRUE(peer.bodies().empty());
}

TEST(MakeTranSerialNo, AppendsASerialNumber) {
    const std::string serial = MakeTranSerialNo("YB123");
    EXPECT_TRUE(std::regex_match(serial, std::regex("YB123[0-9]{20}"))) << serial;
}

}  // namespace
}  // namespace vusk::interceptor
