// The simulator is test infrastructure: these cases pin the behaviour other
// tests rely on (routing, the bussid check, faults, uploads, recording).
#include <httplib.h>
#include <gtest/gtest.h>

#include "core/client_authenticity.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "simulator.h"
#include "support/temp_root.h"

namespace vusk::sim {
namespace {

// Has to equal the default of SimOptions::serviceNamespace, since the fixture starts the simulator
// without options.
const char kNamespace[] = "http://facade.frontendsettle.qorvan.com/";

// Only sbiz carries the namespace prefix; arg0 to arg4 have none, as the default
// ArgumentForm::Unqualified requires. `clientInfo` goes in unescaped, so it must not contain "<"
// or "&"; the quotes of its JSON are harmless in element text.
std::string envelope(const std::string& code, const std::string& clientInfo, bool withArg4 = true) {
    std::string body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                       "<ns:sbiz xmlns:ns=\"" + std::string(kNamespace) + "\"><arg0>12345678</arg0><arg1>" + code +
                       "</arg1><arg2>10.0.0.1</arg2><arg3>&lt;DATA/&gt;</arg3>";
    if (withArg4) body += "<arg4>" + clientInfo + "</arg4>";
    return body + "</ns:sbiz></soap:Body></soap:Envelope>";
}

std::string goodClientInfo() {
    // The bussid depends on the local date, so it is computed at run time; a fixed one would be
    // good for a single day.
    std::string today = platform::formatDateTime("yyyymmdd", platform::localNow());
    return "{\"seed\":\"12345678\",\"dllver\":\"1.1.2023.816\",\"bussid\":\"" +
           core::computeBussid("12345678", "1.1.2023.816", today) + "\"}";
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override { sim.start(); }
    // The result is empty when the connection fails, so tests check it with ASSERT_TRUE before
    // they read it.
    httplib::Result soap(const std::string& body) {
        httplib::Client client("127.0.0.1", sim.port());
        return client.Post("/RemoteFacedeBean/RemoteFacedeBeanService", body, "text/xml; charset=\"utf-8\"");
    }
    Simulator sim;
};

TEST_F(SimTest, DescriptionPointsBackAtTheEndpointUnderTheRequestedPath) {
    httplib::Client client("127.0.0.1", sim.port());
    // The prefix /a/b must come back in the address: the description builds its endpoint from the
    // path asked for, not from a fixed one.
    auto r = client.Get("/a/b/RemoteFacedeBean/RemoteFacedeBeanService?WSDL");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_NE(r->body.find("targetNamespace=\"" + std::string(kNamespace) + "\""), std::string::npos);
    EXPECT_NE(r->body.find("location=\"" + sim.baseUrl() + "/a/b/RemoteFacedeBean/RemoteFacedeBeanService\""),
              std::string::npos);
}

// Each refusal must arrive as a SOAP fault with HTTP 500 and name its own cause, so that a failing
// client test shows what was wrong with its call.
TEST_F(SimTest, SbizAnswersAReturnOrAFault) {
    struct Case {
        const char* what;
        std::string body;
        int status;
        std::string expected;
    } cases[] = {
        {"good call", envelope("I1", goodClientInfo()), 200, "<return>"},
        {"bad bussid", envelope("I1", "{\"seed\":\"12345678\",\"dllver\":\"1.1.2023.816\",\"bussid\":\"1\"}"), 500,
         "bad bussid"},
        {"missing arg4", envelope("I1", "", false), 500, "missing argument arg4"},
        {"unknown code", envelope("Z9", goodClientInfo()), 500, "no reply configured for transaction Z9"},
        {"not XML", "garbage", 500, "malformed SOAP envelope"},
    };
    for (const Case& c : cases) {
        auto r = soap(c.body);
        ASSERT_TRUE(r) << c.what;
        EXPECT_EQ(r->status, c.status) << c.what;
        // Searches for a fragment only, as the fault envelope around it is not what this test
        // fixes.
        EXPECT_NE(r->body.find(c.expected), std::string::npos) << c.what << ": " << r->body;
    }
}

TEST_F(SimTest, ConfiguredFaultAndRawReturnWinOverTheDefault) {
    // The fault replaces the built-in answer for I1, and its text must reach the client as UTF-8.
    sim.service<SbizBackEnd>().setFault("I1", "业务失败");
    auto r = soap(envelope("I1", goodClientInfo()));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_NE(r->body.find("<faultstring>业务失败</faultstring>"), std::string::npos);

    // Replaces the fault, since the last answer set for a code wins. The text is used as character
    // content: its own tags arrive escaped, and it is neither compressed nor Base64 encoded.
    sim.service<SbizBackEnd>().setReturn("I1", "<return>abc</return>");
    r = soap(envelope("I1", goodClientInfo()));
    ASSERT_TRUE(r);
    EXPECT_NE(r->body.find("<return>&lt;return&gt;abc&lt;/return&gt;</return>"), std::string::npos);
    // The call answered with a fault counts as well. arg3 is kept after XML unescaping, so
    // &lt;DATA/&gt; in the envelope is <DATA/> here.
    ASSERT_EQ(sim.service<SbizBackEnd>().calls().size(), 2u);
    EXPECT_EQ(sim.service<SbizBackEnd>().calls()[1].arg3, "<DATA/>");
}

TEST(ReplyFile, Utf8FilesBecomeGbkWithTheGbkDeclarationAndGbkFilesStay) {
    std::string gbk = "<?xml version=\"1.0\" encoding=\"GBK\"?><DATA>" + platform::utf8ToGbk("张三") + "</DATA>";
    // A file that declares GBK must come back byte for byte; converting it again would garble the
    // name.
    EXPECT_EQ(replyFileToGbk(gbk), gbk);
    // Compared with the same bytes as above, which covers three steps at once: the BOM is dropped,
    // the declaration replaced and the text converted.
    EXPECT_EQ(replyFileToGbk("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?><DATA>张三</DATA>"), gbk);
}

TEST(ReplyFolder, CodeFilesAnswerAndFaultFilesFault) {
    // Declared before the simulator and so destroyed after it: the reply folder exists for as long
    // as the server may read it.
    test::TempRoot root;
    // The file name is the transaction code. The line feed at its end must not show up in the
    // faultstring.
    test::writeFile(root.native("replies/I1.fault"), "from file\n");
    SimOptions options;
    options.replyFolder = root.native("replies").string();
    // Lets the call pass with "{}" as client information, which has no bussid.
    options.checkBussid = false;
    Simulator sim(options);
    sim.start();
    httplib::Client client("127.0.0.1", sim.port());
    auto r = client.Post("/RemoteFacedeBean/RemoteFacedeBeanService", envelope("I1", "{}"), "text/xml");
    ASSERT_TRUE(r);
    EXPECT_NE(r->body.find("<faultstring>from file</faultstring>"), std::string::npos);
}

TEST_F(SimTest, UploadStoresTheFileAndAnswersItsAddress) {
    httplib::Client client("127.0.0.1", sim.port());
    // The client's file name contains directories; only the last component may survive. With the
    // upload's number in front, "a/../r.pdf" becomes "1-r.pdf".
    httplib::MultipartFormDataItems items = {{"fileName", "report", "", ""},
                                             {"file", "bytes\x01\x02", "a/../r.pdf", "application/pdf"}};
    auto r = client.Post("/upload", items);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "{\"code\":\"200\",\"data\":\"" + sim.baseUrl() + "/files/1-r.pdf\",\"error\":\"\"}");
    auto stored = client.Get("/files/1-r.pdf");
    ASSERT_TRUE(stored);
    // The two control bytes show that the content is stored as bytes and not treated as text.
    EXPECT_EQ(stored->body, "bytes\x01\x02");
    ASSERT_EQ(sim.service<UploadService>().uploads().size(), 1u);
    EXPECT_EQ(sim.service<UploadService>().uploads()[0].fileNameField, "report");

    // Without a file part the refusal is told by the code inside the JSON body, which is what is
    // checked here.
    r = client.Post("/upload", httplib::MultipartFormDataItems{{"fileName", "x", "", ""}});
    ASSERT_TRUE(r);
    EXPECT_NE(r->body.find("\"code\":\"500\""), std::string::npos);
}

TEST_F(SimTest, SetAnswersComeInTurnTheLastRepeatsAndEveryRequestIsRecorded) {
    // No service has a route for /svc, so these answers alone serve it; the third call repeats
    // "two".
    sim.setAnswers("/svc", {{200, "application/json", "{\"n\":1}"}, {201, "text/plain", "two"}});
    httplib::Client client("127.0.0.1", sim.port());
    std::vector<std::string> bodies;
    for (int i = 0; i < 3; ++i) bodies.push_back(client.Post("/svc", "q=1", "application/x-www-form-urlencoded")->body);
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"n\":1}", "two", "two"}));

    auto audit = client.Post("/his/realcheck/audit", "{\"a\":\"\xE4\xB8\xAD\"}", "application/json");
    ASSERT_TRUE(audit);
    EXPECT_EQ(audit->body, "{\"code\":0}");
    auto recorded = sim.service<MonitoringService>().audits();
    ASSERT_EQ(recorded.size(), 1u);
    // The Chinese character must be kept as its three UTF-8 bytes, neither escaped nor converted.
    EXPECT_EQ(recorded[0].body, "{\"a\":\"\xE4\xB8\xAD\"}");
    // Asked for in lower case on purpose: header() ignores the case of names.
    EXPECT_EQ(recorded[0].header("content-type"), "application/json");
    // Requests served from set answers are recorded like routed ones, and the audit on its own
    // path is not counted.
    EXPECT_EQ(sim.requestsTo("/svc").size(), 3u);
    EXPECT_EQ(client.Get("/nothing")->status, 404);
}

TEST_F(SimTest, ClaimPageShowsAndKeepsTheDecodedValues) {
    httplib::Client client("127.0.0.1", sim.port());
    // The escapes stand for a blank and an ampersand inside the name; an ampersand decoded before
    // the query is split would end the value early.
    auto page = client.Get("/?name=%E5%BC%A0%20%E4%B8%89%26&idCard=44010619900101123X&yydm=H1");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    // On the page the ampersand has to be escaped for HTML, while the visit below keeps the plain
    // decoded value.
    EXPECT_NE(page->body.find("张 三&amp;"), std::string::npos);
    EXPECT_EQ(client.Get("/claim/page?yydm=H2")->status, 200);
    const auto visits = sim.service<ClaimPageService>().visits();
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].name, "张 三&");
    EXPECT_EQ(visits[0].idCard, "44010619900101123X");
    EXPECT_EQ(visits[1].path, "/claim/page");
    EXPECT_EQ(visits[1].yydm, "H2");
    // A parameter missing from the query reads as an empty string.
    EXPECT_EQ(visits[1].name, "");
}

TEST_F(SimTest, TokenServiceAnswersATokenOnlyForACertNoAndAKnownReadType) {
    httplib::Client client("127.0.0.1", sim.port());
    const auto post = [&](const std::string& body) { return client.Post(TokenService::kPath, body, "application/json")->body; };
    // The expected token comes from the service's own function: the same three inputs must give
    // the same token, and another read type a different one.
    const std::string token = TokenService::tokenFor("H1", "110101198001011234", "2");
    EXPECT_EQ(token.size(), 19u);
    EXPECT_EQ(post("{\"arg0\":{\"fixmedinsCode\":\"H1\",\"certNo\":\"110101198001011234\",\"readType\":\"2\"}}"),
              "{\"code\":0,\"data\":{\"token\":\"" + token + "\"},\"message\":\"成功\"}");
    EXPECT_NE(TokenService::tokenFor("H1", "110101198001011234", "3"), token);
    // An empty certNo, an unknown read type, an arg0 that is no object and a body that is no JSON
    // all get code -1 with empty data.
    for (const char* refused : {"{\"arg0\":{\"fixmedinsCode\":\"H1\",\"certNo\":\"\",\"readType\":\"2\"}}",
                                "{\"arg0\":{\"fixmedinsCode\":\"H1\",\"certNo\":\"1\",\"readType\":\"4\"}}",
                                "{\"arg0\":\"x\"}", "not json"}) {
        const std::string answer = post(refused);
        EXPECT_TRUE(answer.starts_with("{\"code\":-1,\"data\":{},")) << refused << " " << answer;
        // The word must be missing altogether, so a caller that searches the text for a token
        // finds nothing in a refusal.
        EXPECT_EQ(answer.find("token"), std::string::npos);
    }
    const auto requests = sim.service<TokenService>().requests();
    // One good request and four refused ones. Index 2 is the one with read type 4, and the
    // unreadable body is kept as it came.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0].certNo, "110101198001011234");
    EXPECT_EQ(requests[2].readType, "4");
    EXPECT_EQ(requests[4].body, "not json");
}

TEST_F(SimTest, AuthSystemAnswersByMethodNameWithDefaultsThatATestReplaces) {
    httplib::Client client("127.0.0.1", sim.port());
    auto post = [&](const std::string& method) {
        // The body is JSON although the content type says form data; the service must go by the
        // body and only record the type.
        return client.Post(kAuthSystemPath, "{\"methodName\":\"" + method + "\",\"params\":{}}",
                           "application/x-www-form-urlencoded")->body;
    };
    EXPECT_EQ(post("yd_1903"), AuthSystemService::headAnswer("{\"nbrzjbsj\":\"SIM-NBRZJBSJ\",\"wbrzjbsj\":\"SIM-WBRZJBSJ\"}"));
    EXPECT_EQ(post("yd_1904"), AuthSystemService::headAnswer("{\"cgbz\":\"1\",\"tsxx\":\"异地卡校验通过\"}"));
    // An unknown method still gets result_code 200; the message in result_data tells it apart.
    EXPECT_EQ(post("yd_9999"), "{\"result_code\":\"200\",\"result_data\":\"unknown methodName: yd_9999\"}");
    AuthSystemService& auth = sim.service<AuthSystemService>();
    // Set answers are sent as they are, without the wrapping headAnswer() gives the defaults; the
    // last one repeats here too.
    auth.setAnswers("yd_1904", {"{\"a\":1}", "{\"b\":2}"});
    EXPECT_EQ(post("yd_1904"), "{\"a\":1}");
    EXPECT_EQ(post("yd_1904"), "{\"b\":2}");
    EXPECT_EQ(post("yd_1904"), "{\"b\":2}");
    const auto requests = auth.requests();
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].methodName, "yd_1903");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
}

// The body the library sends: the two names and five parameters (values as JSON string contents).
std::string invoiceQuery(const std::string& akc190, const std::string& service = InvoiceService::kServiceName) {
    return R"({"serviceName": ")" + service + R"(", "methodName": "queryInvoiceInfoByAkc190", "params": [ )"
           R"({"paramName": "akb020", "paramType": "String", "paramIndex": "0", "paramValue":"H1\"x")"
           R"(},{"paramName": "akc190", "paramType": "String", "paramIndex": "1", "paramValue":")" + akc190 + R"(")"
           R"(},{"paramName": "akc191", "paramType": "String", "paramIndex": "2", "paramValue":"\u4e2d")"
           R"(},{"paramName": "bka135", "paramType": "String", "paramIndex": "3", "paramValue":"0")"
           R"(},{"paramName": "ver", "paramType": "String", "paramIndex": "4", "paramValue":"20180605.01")"
           "} ] }";
}

TEST(SimInvoiceService, AnswersFilesSamplesOrNotFoundAndRecordsTheParameters) {
    test::TempRoot root;
    const std::filesystem::path folder = root.path() / "invoices";
    // The file is named after the settlement number in akc190, and its text is returned unchanged.
    test::writeFile(folder / "JS9.json", R"({"result_code":"100","result_data":{"aae601":"0"}})");
    SimOptions options;
    options.invoiceFolder = folder.string();
    Simulator sim(options);
    sim.start();
    httplib::Client client("127.0.0.1", sim.port());
    auto ask = [&](const std::string& body) {
        return client.Post(InvoiceService::kPath, body, "application/x-www-form-urlencoded")->body;
    };
    EXPECT_EQ(ask(invoiceQuery("JS9")), R"({"result_code":"100","result_data":{"aae601":"0"}})");
    // With a folder set, a number that has no file there still gets the built-in sample; NONE has
    // neither and gets code 101.
    EXPECT_EQ(ask(invoiceQuery("MZ0001")), InvoiceService::sampleAnswer("MZ0001"));
    EXPECT_NE(ask(invoiceQuery("ZY0001")).find(R"("aae601":"1")"), std::string::npos);
    EXPECT_EQ(ask(invoiceQuery("NONE")), R"({"result_code":"101","result_exception":"未找到结算信息"})");
    // The service name is checked too: a number that has a sample is refused with 102 when asked
    // of another service.
    EXPECT_NE(ask(invoiceQuery("MZ0001", "other.Service")).find(R"("result_code":"102")"), std::string::npos);
    EXPECT_EQ(client.Post(InvoiceService::kPath, "not json", "text/plain")->status, 400);

    const auto queries = sim.service<InvoiceService>().queries();
    // The five calls through ask() are recorded, the refused service name among them; the body
    // that was not JSON is not.
    ASSERT_EQ(queries.size(), 5u);
    EXPECT_EQ(queries[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(queries[0].akb020, "H1\"x");
    EXPECT_EQ(queries[0].akc190, "JS9");
    EXPECT_EQ(queries[0].akc191, "中");
    EXPECT_EQ(queries[0].bka135, "0");
    EXPECT_EQ(queries[0].ver, "20180605.01");
    EXPECT_EQ(queries[4].serviceName, "other.Service");

    // A set answer wins over the service's route, so the number that gave a sample above now gets
    // the fixed text.
    sim.setAnswer(InvoiceService::kPath, {200, "application/json", "{}"});
    EXPECT_EQ(ask(invoiceQuery("MZ0001")), "{}");
}

}  // namespace
}  // namespace vusk::sim
