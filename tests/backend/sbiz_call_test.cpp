// The sbiz call against the simulator on loopback.
#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "backend/day_file_log.h"
#include "backend/loopback_server.h"
#include "backend/sbiz_call.h"
#include "backend/sbiz_remote_facede.h"
#include "backend/sbiz_timeouts.h"
#include "core/client_authenticity.h"
#include "core/settings.h"
#include "core/versions.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/file.h"
#include "simulator.h"
#include "wire_text.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

// Literals in this source are UTF-8, while requests, replies and error texts cross the tested
// interface as GBK.
std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// Returns the text between the first pair of tags, still in GBK; 11 is the length of the opening
// tag. A reply without the tags comes back inside a marker, so a failed comparison prints it.
std::string errorDetailOf(const std::string& reply) {
    size_t from = reply.find("<ErrDetail>");
    size_t to = reply.find("</ErrDetail>");
    if (from == std::string::npos || to == std::string::npos) return "<no ErrDetail in " + reply + ">";
    return reply.substr(from + 11, to - from - 11);
}

// Kept as UTF-8 and converted where it is compared, after the variable part has been added to it.
const std::string kCommFailure = "中心通讯失败，请检查网络是否连接！";
// Pure ASCII, so it is the same in GBK and needs no conversion.
const std::string kOkReply = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><ErrCode>0</ErrCode></HEAD></DATA>";

// Gives each test default settings, an empty description cache and a running simulator. The
// settings and the cache live outside the fixture, so whatever a test leaves there would reach the
// next one.
class SbizCallTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::mutableSettingsForTesting() = core::TSettings();
        // A description kept from an earlier test would save a GET and upset the request counts
        // below.
        clearServiceDescriptionCache();
        sim.start();
    }
    void TearDown() override { core::mutableSettingsForTesting() = core::TSettings(); }

    // Builds the client's JSON with a bussid computed from seed, component version and today's
    // date. Calls on the same day give the same text, which lets the round trip compare the fifth
    // argument with a fresh call.
    std::string clientInfo(const std::string& seed = "12345678") const {
        std::string today = platform::formatDateTime("yyyymmdd", platform::localNow());
        return "{\"seed\":\"" + seed + "\",\"dllver\":\"" + core::ComponentVersion + "\",\"bussid\":\"" +
               core::computeBussid(seed, core::ComponentVersion, today) + "\"}";
    }
    // Runs the full call with a fixed institution and address, which reappear as folder names in
    // the log checks. The reply starts as "stale" so that a call that leaves it untouched is
    // noticed.
    std::string invoke(const std::string& code, const std::string& address, const std::string& info) {
        std::string reply = "stale";
        InvokeSbiz(address, "12345678|73915284|6", code, "10.0.0.7", requestXml, info, reply);
        return reply;
    }

    test::TempRoot root;
    sim::Simulator sim;
    std::string requestXml = gbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP></HEAD>"
                                 "<MSG><HEAD><RYXM>张三</RYXM><SFZH>110101199001011234</SFZH></HEAD></MSG></DATA>");
};

// The rows fix the order of the checks: institution, transaction code, presence of the address,
// its length, then the digits. With code and address both empty, the code's message wins. In the
// row with eight characters and ten bytes the fourth character is no digit, yet the address
// message comes, so length is checked before digits. Positions count characters, not bytes: in
// 医院12345 characters 4 to 7 are 2345.
TEST(ValidateSbizArgs, ChecksInOrderWithTheFirstFailureMessage) {
    struct Case {
        const char* hid;
        const char* code;
        const char* ip;
        const char* message;  // "" when the call may go out
    } cases[] = {
        {"", "I1", "10.0.0.1", "医疗机构代码不能为空!"},
        {"|73915284", "I1", "10.0.0.1", "医疗机构代码不能为空!"},
        {"12345678", "", "", "交易类型不能为空!"},
        {"12345678", "I1", "", "发起Ip不能为空!"},
        {"12345678|73915284|6", "I1", "1", "发起IP位数不合法!"},
        {"123456789", "I1", "1", ""},             // only an 8-character code needs a longer IP
        {"1234567A", "I1", "10.0.0.1", ""},       // characters 4 to 7 are digits
        {"123A567B", "I1", "10.0.0.1", "输入参数医疗机构不合法"},
        {"123", "I1", "10.0.0.1", ""},            // a short code: its first characters
        {"H01", "I1", "10.0.0.1", "输入参数医疗机构不合法"},
        {"12医院345X", "I1", "1", "发起IP位数不合法!"},  // eight characters, ten bytes
        {"医院12345", "I1", "10.0.0.1", ""},
    };
    for (const Case& c : cases) {
        std::string message = "untouched";
        // The code is the part before the first bar, so an institution that starts with a bar
        // counts as empty.
        bool ok = ValidateSbizArgs(gbk(c.hid), c.code, c.ip, message);
        EXPECT_EQ(ok, std::string(c.message).empty()) << c.hid << " / " << c.ip;
        if (!ok) {
            EXPECT_EQ(message, gbk(c.message)) << c.hid << " / " << c.ip;
        }
    }
}

TEST_F(SbizCallTest, AnArgumentFailureAnswersTheFixedErrorReplyAndSendsNothing) {
    std::string reply;
    // The address "1" is too short for an eight-character institution. The answer is a complete
    // reply document whose WorkDate is 20111103 whatever the day of the test.
    InvokeSbiz(sim.wsdlUrl(), "12345678|73915284|6", "I1", "1", requestXml, clientInfo(), reply);
    EXPECT_EQ(reply, gbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><VER>V1.0</VER><APP>I1</APP>"
                         "<WorkDate>20111103</WorkDate><Reserve></Reserve><ErrCode>-1</ErrCode>"
                         "<ErrDetail>日志错误:发起IP位数不合法!</ErrDetail></HEAD></DATA>"));
    // Not even the service description was asked for.
    EXPECT_TRUE(sim.requests().empty());
}

// The two nested exception prefixes match without regard to case and are replaced by the
// communication text, leaving the message behind them. The transaction text has to match exactly:
// the row with a small e only gets the prefix. The XML parser's sentence passes unchanged.
TEST(RewriteSbizError, BackEndTextsBecomeTheOperatorsText) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"EJB Exception: ; nested exception is: com.qorvan.frontendsettle.exception.AppException: 查无此人",
         kCommFailure + "查无此人"},
        {"ejb exception: ; NESTED exception is: javax.ejb.EJBTransactionRolledbackException: 超时",
         kCommFailure + "超时"},
        {"Error committing transaction:; nested exception is: weblogic.transaction.internal.AppSetRollbackOnlyException",
         kCommFailure + "数据库事物提交失败"},
        {"error committing transaction:; nested exception is: weblogic.transaction.internal.AppSetRollbackOnlyException",
         kCommFailure + "error committing transaction:; nested exception is: "
                        "weblogic.transaction.internal.AppSetRollbackOnlyException"},  // exact match only
        {"文档只能有一个顶层元素。", "文档只能有一个顶层元素。"},
        {"Couldn't connect to server", kCommFailure + "Couldn't connect to server"},
    };
    for (const Case& c : cases) EXPECT_EQ(rewriteSbizError(gbk(c.in.c_str())), gbk(c.out.c_str())) << c.in;
}

// F1, E1, E2 and G1 get 30 minutes for sending and receiving, I2 gets 6 seconds and the other
// codes tried get 10 minutes; the connect limit is 6 seconds in every row. The values are read
// after the call has returned, so they must outlast it.
TEST_F(SbizCallTest, TimeOutsFollowTheTransactionCodeAndStaySet) {
    struct Case {
        const char* code;
        long sendReceive;
    } cases[] = {{"F1", 1800000}, {"E1", 1800000}, {"E2", 1800000}, {"G1", 1800000},
                 {"I2", 6000},    {"I1", 600000},  {"J2", 600000}};
    for (const Case& c : cases) {
        std::string reply;
        CallSbiz(c.code, sim.wsdlUrl(), sbiz{"12345678", c.code, "10.0.0.1", "<x/>", clientInfo()}, reply);
        InternetTimeouts t = internetTimeouts();
        EXPECT_EQ(t.connectMs, 6000) << c.code;
        EXPECT_EQ(t.sendMs, c.sendReceive) << c.code;
        EXPECT_EQ(t.receiveMs, c.sendReceive) << c.code;
    }
}

// I2's send and receive time-outs are 6000 ms: a back end that takes the call
// and never answers ends it six seconds after the request went out, not
// later because of the bytes just sent.
TEST_F(SbizCallTest, AnI2CallEndsAtItsReceiveTimeOut) {
    // Used only to write a service description; the scripted server below does the answering.
    sim::SbizBackEnd description{sim::SbizOptions{}};
    std::string endpoint;
    // Answers the GET with the description and keeps silent on the call itself. The pause ends
    // early when the server is destroyed, so the test does not wait out the 20 seconds.
    test::ScriptedServer taker([&](const std::string& request, test::PeerConnection& connection) {
        if (!request.starts_with("GET")) return (void)connection.pause(std::chrono::seconds(20));
        sim::SimResponse wsdl;
        description.describe(endpoint, wsdl);
        connection.send("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\nContent-Length: " +
                        std::to_string(wsdl.body.size()) + "\r\n\r\n" + wsdl.body);
    });
    // The port is known only once the server exists, so the address is filled in afterwards and
    // the script reads it by reference. No request has been made at this point.
    endpoint = taker.url("/RemoteFacedeBean/RemoteFacedeBeanService");
    const auto start = std::chrono::steady_clock::now();
    const std::string detail = errorDetailOf(invoke("I2", endpoint + "?WSDL", clientInfo()));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(detail, gbk((kCommFailure + "Receive timed out: no answer byte came in for 6000 ms").c_str()));
    // The lower bound catches a call that gives up early; the upper one leaves two seconds for the
    // description and for scheduling.
    EXPECT_GE(seconds, 6.0);
    EXPECT_LT(seconds, 8.0);
}

TEST_F(SbizCallTest, AnUnreadableDescriptionGivesTheCommunicationFailure) {
    // Started just to obtain a valid address and stopped again, so that nothing listens there.
    sim::Simulator gone;
    gone.start();
    const std::string unreachable = gone.wsdlUrl();
    gone.stop();
    // Well-formed and served with 200, but without a service element: the failure has to come from
    // reading it, not from the transfer.
    sim.setAnswer("/noport/RemoteFacedeBean/RemoteFacedeBeanService",
                  {200, "text/xml", "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\"/>"});
    struct Case {
        std::string address, detailTail;
    } cases[] = {
        {unreachable, "onnect"},  // curl: "Couldn't connect to server" or "Connection refused"
        {sim.baseUrl() + "/nothing?WSDL", "404"},
        {sim.baseUrl() + "/noport/RemoteFacedeBean/RemoteFacedeBeanService?WSDL", "no port RemoteFacedeBean"},
    };
    for (const Case& c : cases) {
        std::string detail = errorDetailOf(invoke("I1", c.address, clientInfo()));
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(detail.rfind(gbk(kCommFailure.c_str()), 0), 0u) << detail;
        EXPECT_NE(detail.find(c.detailTail), std::string::npos) << detail;
    }
    // Without an endpoint the call must end before any transaction is sent.
    EXPECT_TRUE(sim.service<sim::SbizBackEnd>().calls().empty());
}

TEST_F(SbizCallTest, ASoapFaultAndABadBussidAnswerTheRewrittenFaultText) {
    sim.service<sim::SbizBackEnd>().setFault(
        "I1", "EJB Exception: ; nested exception is: com.qorvan.frontendsettle.exception.AppException: 查无此人");
    EXPECT_EQ(errorDetailOf(invoke("I1", sim.wsdlUrl(), clientInfo())), gbk((kCommFailure + "查无此人").c_str()));

    // Removes the preset fault so that the simulator checks the client's information itself.
    sim.service<sim::SbizBackEnd>().clearAnswer("I1");
    std::string badBussid = clientInfo();
    // The search text is 10 characters long, so this overwrites the first character of the bussid
    // value and leaves the JSON well formed.
    badBussid.replace(badBussid.find("\"bussid\":\"") + 10, 1, "x");
    EXPECT_EQ(errorDetailOf(invoke("I1", sim.wsdlUrl(), badBussid)),
              gbk((kCommFailure + "client authenticity check failed: bad bussid").c_str()));
}

// Follows one call from the host's GBK request through the UTF-8 envelope to the back end and
// back, then looks at the transaction log. The Chinese names in request and reply would expose a
// conversion missed on either way.
TEST_F(SbizCallTest, I1RoundTripSpeaksTheWireFormAndLogsBothRecordsUnderOneIdentifier) {
    core::mutableSettingsForTesting().LogMode = "0";
    core::mutableSettingsForTesting().LogFolder = "c:\\logs";
    const std::string backEndReply =
        gbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP><ErrCode>0</ErrCode></HEAD>"
            "<MSG><HEAD><RYXM>张三</RYXM></HEAD></MSG></DATA>");
    sim.service<sim::SbizBackEnd>().setReply("I1", backEndReply);

    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), backEndReply);

    // Stops the test here if the call did not arrive, since the next line takes the first element.
    ASSERT_EQ(sim.service<sim::SbizBackEnd>().calls().size(), 1u);
    const sim::SbizCall call = sim.service<sim::SbizBackEnd>().calls()[0];
    EXPECT_EQ(call.arg0, "12345678|73915284|6");
    EXPECT_EQ(call.arg1, "I1");
    EXPECT_EQ(call.arg2, "10.0.0.7");
    // The request text travels as UTF-8 although the host handed it over in GBK.
    EXPECT_EQ(call.arg3, platform::gbkToUtf8(requestXml));
    EXPECT_EQ(call.arg4, clientInfo());
    auto posts = sim.requestsTo("/RemoteFacedeBean/RemoteFacedeBeanService");
    // Both requests have the same path; they differ in method and in the query, which the path
    // does not include.
    ASSERT_EQ(posts.size(), 2u);  // the description, then the call
    EXPECT_EQ(posts[1].method, "POST");
    EXPECT_EQ(posts[1].header("Content-Type"), "text/xml; charset=\"utf-8\"");
    EXPECT_EQ(posts[1].header("SOAPAction"), "\"\"");

    // Mode "0": {root}\{hid}\{ip}\{date}\I1-{identifier}.txt holds both records.
    std::vector<std::filesystem::path> files;
    // The configured folder c:\logs is found as c/logs below the temporary root.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.native("c/logs")))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // One file means that both records were written under the same identifier.
    ASSERT_EQ(files.size(), 1u);
    // From the file upwards come the date, the address and the institution. The institution folder
    // holds just the part before the first bar.
    EXPECT_EQ(files[0].parent_path().parent_path().filename(), "10.0.0.7");
    EXPECT_EQ(files[0].parent_path().parent_path().parent_path().filename(), "12345678");
    EXPECT_EQ(files[0].filename().string().rfind("I1-", 0), 0u);
    const std::string log = test::readFile(files[0]);
    size_t request = log.find(gbk("医疗机构交易申请"));
    size_t reply = log.find(gbk("医疗机构交易返回"));
    ASSERT_NE(request, std::string::npos);
    ASSERT_NE(reply, std::string::npos);
    EXPECT_LT(request, reply);
    EXPECT_NE(log.find(requestXml), std::string::npos);
    EXPECT_NE(log.find(backEndReply), std::string::npos);
    // Looks for a run time that starts with 0; digits after it would not matter.
    EXPECT_NE(log.find(gbk("运行时间:      0")), std::string::npos);
}

TEST_F(SbizCallTest, AFailedRequestRecordStopsTheCallBeforeAnythingIsSent) {
    // A regular file takes the place of the log folder, so the request record cannot be written.
    test::writeFile(root.native("c/blocker"), "a file where the log folder should be");
    core::mutableSettingsForTesting().LogMode = "0";
    core::mutableSettingsForTesting().LogFolder = "c:\\blocker";
    std::string detail = errorDetailOf(invoke("I1", sim.wsdlUrl(), clientInfo()));
    // The detail must start with the log error prefix and, as the next check demands, carry a
    // reason behind it.
    EXPECT_EQ(detail.rfind(gbk("日志错误:"), 0), 0u) << detail;
    EXPECT_GT(detail.size(), gbk("日志错误:").size());
    // The record comes before all network traffic, the description included, so a transaction that
    // could not be logged has not reached the back end.
    EXPECT_TRUE(sim.requests().empty());
}

// The back end has carried the transaction out: the host must not be told it
// failed. The lost reply record becomes a day-file error line.
TEST_F(SbizCallTest, AFailedReplyRecordLeavesTheReplyAndLogsTheLoss) {
    // Set up before the call so that the error line about the lost record is caught.
    test::DayFileLog dayLog(root.path() / "host");
    core::mutableSettingsForTesting().LogMode = "2";
    core::mutableSettingsForTesting().LogFolder = "c:\\logs";
    const std::string backEndReply =
        gbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA><HEAD><APP>I1</APP><ErrCode>0</ErrCode></HEAD></DATA>");
    sim.service<sim::SbizBackEnd>().setReply("I1", backEndReply);
    platform::failNthFileOperation(2, ENOSPC);  // 1: the request record, 2: the reply record

    // The reply comes back byte for byte; compare the request record, whose failure ends the call.
    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), backEndReply);

    const std::vector<std::string> lines = dayLog.lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string prefix = gbk("error:交易日志写入失败:I1 ");
    EXPECT_EQ(lines[0].substr(0, prefix.size()), prefix) << lines[0];
    // The message names the path in the form it was configured, not the place below the temporary
    // root.
    EXPECT_NE(lines[0].find("Write error on \"c:\\logs\\12345678\\"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("No space left on device"), std::string::npos) << lines[0];
    std::string log;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.native("c/logs")))
        if (entry.is_regular_file()) log += test::readFile(entry.path());
    // The request record is on disk and the reply record is missing, which confirms that the
    // injected failure hit the second write.
    EXPECT_NE(log.find(gbk("医疗机构交易申请")), std::string::npos);
    EXPECT_EQ(log.find(gbk("医疗机构交易返回")), std::string::npos);
}

TEST_F(SbizCallTest, TheDescriptionIsKeptPerAddressUnlessCachingIsOff) {
    sim::SimOptions options;
    options.soapAction = "urn:sbiz";
    sim::Simulator withAction(options);
    withAction.start();
    const std::string path = "/RemoteFacedeBean/RemoteFacedeBeanService";
    // Two calls with one description make GET, POST, POST, which is the three requests expected
    // below.
    for (int i = 0; i < 2; ++i) invoke("I1", withAction.wsdlUrl(), clientInfo());
    auto seen = withAction.requestsTo(path);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].method, "GET");
    // The third request is the second call's POST; its action can only come from the kept
    // description.
    EXPECT_EQ(seen[2].header("SOAPAction"), "\"urn:sbiz\"");

    // With caching off the description kept a moment ago is not used either, so two calls make two
    // GETs and two POSTs.
    setServiceDescriptionCaching(false);
    withAction.clearRequests();
    for (int i = 0; i < 2; ++i) invoke("I1", withAction.wsdlUrl(), clientInfo());
    // The switch is global, so it is turned on again before the check and later tests find it as
    // it was.
    setServiceDescriptionCaching(true);
    EXPECT_EQ(withAction.requestsTo(path).size(), 4u);
}

TEST_F(SbizCallTest, AnAnswerStillHoldingItsTagsDecodesAsIfTheyWereAbsent) {
    const std::string reply = gbk("<?xml version=\"1.0\" encoding=\"GBK\"?><DATA>王五</DATA>");
    // The back end's answer is the reply compressed with zlib and then base64 encoded. The
    // surrounding tags differ in case and must be removed before decoding, or they would spoil the
    // base64 text.
    sim.service<sim::SbizBackEnd>().setReturn(
        "I1", "<RETURN>" + sim::base64Encode(sim::zlibCompress(reply)) + "</return>");
    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), reply);
}

TEST_F(SbizCallTest, AnyFailedExchangeDropsTheKeptDescriptionSoAMovedEndpointIsFoundAgain) {
    sim::SbizBackEnd& backEnd = sim.service<sim::SbizBackEnd>();
    const std::string reply = kOkReply;
    // Lists the requests seen since the last use, one per line, and clears them, so each stage is
    // compared on its own.
    auto methods = [&] {
        std::string seen;
        for (const sim::SimRequest& r : sim.requests())
            seen += r.method + " " + r.path + (r.query.empty() ? "" : "?") + r.query + "\n";
        sim.clearRequests();
        return seen;
    };
    const std::string get = "GET /RemoteFacedeBean/RemoteFacedeBeanService?WSDL\n";
    const std::string post = "POST /RemoteFacedeBean/RemoteFacedeBeanService\n";

    // A SOAP fault: the next call reads the description again.
    backEnd.setFault("I1", "busy");
    // The first call reads the description and meets the fault, which drops it. The second reads
    // it again and succeeds, and the third needs only its POST; that gives the five lines checked
    // below.
    invoke("I1", sim.wsdlUrl(), clientInfo());
    backEnd.setReply("I1", reply);
    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), reply);
    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), reply);  // kept again
    EXPECT_EQ(methods(), get + post + get + post + post);

    // The back end moves its endpoint; the old path answers 404.
    backEnd.moveEndpoint("/v2/RemoteFacedeBean/RemoteFacedeBeanService");
    // The kept description still names the old path, so this call fails with 404. That failure
    // drops the description, and the next call reads the new path and reaches it.
    const std::string detail = errorDetailOf(invoke("I1", sim.wsdlUrl(), clientInfo()));
    EXPECT_NE(detail.find("404"), std::string::npos) << detail;
    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), reply);
    EXPECT_EQ(invoke("I1", sim.wsdlUrl(), clientInfo()), reply);
    // One failed POST to the old path, one GET, then two POSTs to the new path: the caller loses a
    // single call to the move.
    EXPECT_EQ(methods(), post + get + "POST /v2/RemoteFacedeBean/RemoteFacedeBeanService\n" +
                             "POST /v2/RemoteFacedeBean/RemoteFacedeBeanService\n");
}

// The schema's default and an attribute on the element are two ways to ask for the same thing, so
// both expect the prefixed element.
TEST_F(SbizCallTest, ArgumentsAreQualifiedWhereTheDescriptionsSchemaSaysSo) {
    struct Case {
        sim::ArgumentForm form;
        const char* firstArgument;
    } cases[] = {
        {sim::ArgumentForm::Unqualified, "<arg0>"},
        {sim::ArgumentForm::QualifiedBySchema, "<ns:arg0>"},
        {sim::ArgumentForm::QualifiedByFormAttribute, "<ns:arg0>"},
    };
    const std::string reply = kOkReply;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstArgument);
        sim::SimOptions options;
        options.argumentForm = c.form;
        // A new simulator per case brings a description of its own.
        sim::Simulator strict(options);  // refuses an argument in the wrong namespace
        strict.start();
        strict.service<sim::SbizBackEnd>().setReply("I1", reply);
        EXPECT_EQ(invoke("I1", strict.wsdlUrl(), clientInfo()), reply);
        const auto posts = strict.requestsTo("/RemoteFacedeBean/RemoteFacedeBeanService");
        ASSERT_EQ(posts.size(), 2u);
        // Index 1 is the call; index 0 is the GET for the description.
        EXPECT_NE(posts[1].body.find(c.firstArgument), std::string::npos) << posts[1].body;
    }
}

// Feeds hand-written descriptions to the parser. Head and tail stay the same and supply binding,
// action and endpoint, so the cases differ only in the types between them.
TEST(ServiceDescription, TheRequestElementsSchemaDecidesEachArgumentsForm) {
    const std::string head =
        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\""
        " xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\""
        " xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:tns=\"urn:t\"><types>";
    const std::string tail =
        "</types><binding name=\"B\"><operation name=\"sbiz\"><soap:operation soapAction=\"a\"/></operation>"
        "</binding>"
        "<service name=\"RemoteFacedeBeanService\"><port name=\"RemoteFacedeBean\" binding=\"tns:B\">"
        "<soap:address location=\"http://h/e\"/></port></service></definitions>";
    // Makes the five argument elements and puts the extra attributes on arg2 alone. With a
    // qualified default and form="unqualified" the result is true, true, false, true, true.
    auto args = [](const char* attributes) {
        std::string all;
        for (int i = 0; i < 5; ++i)
            all += "<xs:element name=\"arg" + std::to_string(i) + "\" type=\"xs:string\"" +
                   (i == 2 ? attributes : "") + "/>";
        return all;
    };
    struct Case {
        const char* what;
        std::string types;
        std::array<bool, 5> qualified;
        // The namespace of the schema that holds the argument type, which may differ from the one
        // that declares the request element: the fourth case expects urn:types, not urn:t.
        const char* targetNamespace;
    } cases[] = {
        {"no schema", "", {}, ""},
        {"anonymous type, qualified by default",
         "<xs:schema targetNamespace=\"urn:t\" elementFormDefault=\"qualified\"><xs:element name=\"sbiz\">"
         "<xs:complexType><xs:sequence>" + args("") + "</xs:sequence></xs:complexType></xs:element></xs:schema>",
         {true, true, true, true, true}, "urn:t"},
        {"one argument overrides the default",
         "<xs:schema targetNamespace=\"urn:t\" elementFormDefault=\"qualified\">"
         "<xs:element name=\"sbiz\" type=\"tns:S\"/><xs:complexType name=\"S\"><xs:sequence>" +
             args(" form=\"unqualified\"") +
             "</xs:sequence></xs:complexType></xs:schema>",
         {true, true, false, true, true}, "urn:t"},
        {"named type in a second schema with a form attribute",
         "<xs:schema targetNamespace=\"urn:t\" elementFormDefault=\"qualified\">"
         "<xs:element name=\"sbiz\" type=\"tns:S\"/></xs:schema>"
         "<xs:schema targetNamespace=\"urn:types\"><xs:complexType name=\"S\"><xs:sequence>" +
             args(" form=\"qualified\"") + "</xs:sequence></xs:complexType></xs:schema>",
         {false, false, true, false, false}, "urn:types"},
        {"qualified in no namespace",
         "<xs:schema elementFormDefault=\"qualified\"><xs:element name=\"sbiz\"><xs:complexType><xs:sequence>" +
             args("") + "</xs:sequence></xs:complexType></xs:element></xs:schema>",
         {}, ""},
    };
    // The last case asks for qualified arguments in a schema without a target namespace. There is
    // nothing to qualify them with, so all five come out as unqualified.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ServiceDescription d = parseServiceDescription(head + c.types + tail, "test");
        EXPECT_EQ(d.endpoint, "http://h/e");
        EXPECT_EQ(d.soapAction, "a");
        EXPECT_EQ(d.arguments.qualified, c.qualified);
        EXPECT_EQ(d.arguments.targetNamespace, c.targetNamespace);
    }
}

TEST(SbizEnvelope, QualifiedArgumentsOfAnotherNamespaceGetAPrefixOfTheirOwn) {
    ArgumentForms forms;
    // Only arg1 is qualified, and its namespace is not the operation's, so the ns prefix would put
    // it in the wrong one. The envelope has to declare a second prefix and use it for this element
    // alone.
    forms.qualified = {false, true, false, false, false};
    forms.targetNamespace = "urn:types";
    const std::string body = buildSbizEnvelope("urn:t", sbiz{"a", "b", "c", "d", "e"}, forms);
    EXPECT_NE(body.find("<ns:sbiz xmlns:ns=\"urn:t\" xmlns:arg=\"urn:types\"><arg0>a</arg0><arg:arg1>b</arg:arg1>"
                        "<arg2>c</arg2>"),
              std::string::npos)
        << body;
}

}  // namespace
}  // namespace vusk::backend
