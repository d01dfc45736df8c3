#include "core/dispatcher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/clock_fixture.h"
#include "core/error_reply.h"
#include "core/handle_j4.h"
#include "core/settings.h"
#include "core/transaction_serial.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "support/services_fixture.h"
#include "support/temp_root.h"

namespace vusk::core {
namespace {

namespace fs = std::filesystem;
using platform::utf8ToGbk;

json::Value envelope(const std::string& text) {
    std::optional<json::Value> parsed = json::parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed ? *parsed : json::Value::object();
}

std::string errorReply(const std::string& app, const char* detailUtf8) {
    return "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>" + app +
           "</APP><WorkDate>20240307</WorkDate><Reserve></Reserve><ErrCode>-1</ErrCode><ErrDetail>" +
           utf8ToGbk(detailUtf8) + "</ErrDetail></HEAD></DATA>";
}

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        TSettings& s = mutableSettingsForTesting();
        s = TSettings();
        s.LogFolder = "c:\\logs";
        s.LogMode = "1";  // one file per hid and ip: every record of the day together
        const auto answer = [](const char* text) {
            return [text](const Call&, Services&, std::string& r) { r = text; };
        };
        const auto failPartway = [](const Call&, Services&, std::string& r) {
            r = "partial";
            throw Error("lost");
        };
        installRoutes({
            {.bizType = "J1", .handler = answer("<j1 reply/>"), .writesRequestRecord = true},
            {.bizType = "J21", .handler = answer("<j21 reply/>")},
            {.bizType = "J2", .handler = failPartway, .containsFailure = true, .writesRequestRecord = true},
            {.bizType = "J9", .handler = failPartway},
            {.bizType = "F1",
             .handler = [](const Call&, Services&, std::string&) { throw Error("ignored"); },
             .writesReplyRecord = false},
            {.bizType = "J4", .handler = &HandleJ4},
            {.bizType = "K1",
             .handler = [this](const Call& call, Services&, std::string&) { seen_.push_back(call); }},
        });
    }
    void TearDown() override { installRoutes({}); }

    std::string dispatch(const std::string& text, std::string reply = {}) {
        DispatchBizBuss(envelope(text), services_.services, reply);
        return reply;
    }
    // The day's log of hid H001 from 10.0.0.1; empty when nothing was written.
    std::string logText() const {
        const fs::path file = root_.native("c/logs/H001/10.0.0.1/20240307.txt");
        return fs::exists(file) ? test::readFile(file) : std::string();
    }
    static std::string request(const std::string& biztype, const std::string& indata = "<req/>") {
        return "{functionname:'bizbuss',params:{hid:'H001|key',biztype:'" + biztype +
               "',ip:'10.0.0.1',indata:'" + indata + "',auth:'x'}}";
    }

    test::TempRoot root_;
    test::FixedClock clock_{test::localTimePoint(2024, 3, 7, 9, 5, 3, 7)};
    test::TestServices services_;
    std::vector<Call> seen_;
};

TEST_F(DispatcherTest, FirstEmptyFieldDecidesTheErrorReply) {
    struct Case {
        const char* envelope;
        std::string expected;
    };
    const Case cases[] = {
        {"{functionname:'bizbuss'}", errorReply("", "医疗机构代码不能为空")},
        {"{params:'text'}", errorReply("", "医疗机构代码不能为空")},
        {"{params:{hid:'',biztype:'J1',ip:'1',indata:'x'}}", errorReply("", "医疗机构代码不能为空")},
        {"{params:{hid:'H001',biztype:''}}", errorReply("", "医疗机构编码")},
        {"{params:{hid:'H001',biztype:'J1'}}", errorReply("J1", "交易发起IP不能为空")},
        {"{params:{hid:123,biztype:'J1',ip:'10.0.0.1'}}", errorReply("J1", "发起报文XML不能为空")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.envelope);
        EXPECT_EQ(dispatch(c.envelope, "before"), c.expected);
    }
    EXPECT_EQ(logText(), "");
}

TEST_F(DispatcherTest, RequestAndReplyRecordsFollowTheRouteTable) {
    EXPECT_EQ(dispatch(request("J1")), "<j1 reply/>");
    const std::string afterJ1 = logText();
    EXPECT_NE(afterJ1.find(utf8ToGbk("医疗机构交易申请")), std::string::npos);
    EXPECT_NE(afterJ1.find(utf8ToGbk("交易序号:      09050307\r\n")), std::string::npos);
    EXPECT_NE(afterJ1.find("<req/>"), std::string::npos);
    EXPECT_EQ(afterJ1.substr(afterJ1.size() - 11), "<j1 reply/>");

    struct Case {
        const char* biztype;
        const char* reply;
        bool requestRecord;
        bool replyRecord;
    };
    const Case cases[] = {
        {"J21", "<j21 reply/>", false, true},
        {"J2", "partial", true, true},     // contained failure: record still written
        {"J9", "partial", false, false},   // failure ends the dispatch
        {"F1", "", false, false},
        {"j1", "", false, false},          // no row matches
        {"J1 ", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.biztype);
        fs::remove_all(root_.native("c/logs"));
        EXPECT_EQ(dispatch(request(c.biztype)), c.reply);
        const std::string log = logText();
        EXPECT_EQ(log.find(utf8ToGbk("医疗机构交易申请")) != std::string::npos, c.requestRecord);
        EXPECT_EQ(log.find(utf8ToGbk("医疗机构交易返回")) != std::string::npos, c.replyRecord);
    }
}

TEST_F(DispatcherTest, ReplyRecordOfAnyTypeCarriesItsOwnSerialAndRunningTime) {
    dispatch(request("J21"));
    const std::string log = logText();
    EXPECT_NE(log.find(utf8ToGbk("交易序号:      09050307\r\n")), std::string::npos) << log;
    EXPECT_NE(log.find(utf8ToGbk("运行时间:      0\r\n")), std::string::npos) << log;
}

TEST_F(DispatcherTest, LogThatCannotBeWrittenLeavesTheReply) {
    test::writeFile(root_.native("c/logs"), "a file where the log folder should be");
    EXPECT_EQ(dispatch(request("J1")), "<j1 reply/>");
}

TEST_F(DispatcherTest, J4AnswersTheWorkstationAddressWithTheRequestHead) {
    const std::string indata =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP>"
        "<WorkDate>20240307</WorkDate><Reserve>r</Reserve><ErrCode>9</ErrCode><ErrDetail>note</ErrDetail></HEAD>"
        "<MSG><HEAD><YLJGDM>H001</YLJGDM></HEAD></MSG></DATA>";
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>1.0</VER><APP>J4</APP>"
        "<WorkDate>20240307</WorkDate><Reserve>r</Reserve><ErrCode>0</ErrCode><ErrDetail>note</ErrDetail></HEAD>";
    setenv("VUSK_HOSTNAME", "localhost", 1);
    EXPECT_EQ(dispatch(request("J4", indata)), head + "<MSG><HEAD><IP>127.0.0.1</IP></HEAD></MSG></DATA>");
    setenv("VUSK_HOST_ADDRESSES", "", 1);  // the name does not resolve
    EXPECT_EQ(dispatch(request("J4", indata)), head + "</DATA>");
    unsetenv("VUSK_HOST_ADDRESSES");
    setenv("VUSK_HOSTNAME", "localhost", 1);  // as every test starts
    EXPECT_NE(logText().find(utf8ToGbk("交易码:        J4")), std::string::npos);
}

TEST_F(DispatcherTest, TheHandlerReadsTheCheckedFieldsFromItsCall) {
    const std::string text = request("K1");
    const json::Value sent = envelope(text);
    std::string reply;
    DispatchBizBuss(sent, services_.services, reply);
    ASSERT_EQ(seen_.size(), 1u);
    const Call& call = seen_[0];
    EXPECT_EQ(&call.envelope, &sent);
    EXPECT_EQ(call.hid, "H001|key");
    EXPECT_EQ(call.ip, "10.0.0.1");
    EXPECT_EQ(call.bizType, "K1");
    EXPECT_EQ(call.indata, "<req/>");
    EXPECT_EQ(call.serial, "09050307");
    EXPECT_EQ(call.start, platform::encodeDateTime(platform::localNow()));
}

TEST_F(DispatcherTest, ABuiltEnvelopeCarriesItsTextsWhole) {
    // Quotes and backslashes that would break an envelope written as text.
    const std::string hid = "H'1\"|k\\";
    const std::string indata = "<a b='1'>\\u0041\"</a>";
    std::string reply;
    const json::Value sent = makeBizbussEnvelope(hid, "K1", "10.0.0.1", indata);
    DispatchBizBuss(sent, services_.services, reply);
    ASSERT_EQ(seen_.size(), 1u);
    EXPECT_EQ(seen_[0].hid, hid);
    EXPECT_EQ(seen_[0].indata, indata);
    EXPECT_EQ(seen_[0].envelope.textOf("functionname"), "bizbuss");
}

TEST(TransactionSerial, MillisecondsTakeAtLeastTwoDigits) {
    platform::DateTimeParts at;
    at.hour = 7;
    at.minute = 4;
    at.second = 9;
    at.millisecond = 5;
    EXPECT_EQ(transactionSerial(at), "07040905");
    at.millisecond = 123;
    EXPECT_EQ(transactionSerial(at), "070409123");
}

}  // namespace
}  // namespace vusk::core
