/*
 * Runs the invoice query from the request to the filled report. The first three tests call the
 * builders of the service address and the request body directly. The fixture tests go through
 * PrintInvoice, which reaches a loopback HTTP server because TradeAddress in the global settings
 * points there; the server's handler records the request and sends the answer chosen by the test.
 * A refusal comes back as false with a text in error_, while a body that is no JSON object throws.
 * error_ holds GBK, so it passes through utf8() before it is compared with Chinese literals.
 */
#include "invoice/print_invoice.h"

#include <gtest/gtest.h>

#include <mutex>

#include "backend/loopback_server.h"
#include "core/settings.h"
#include "invoice/invoice_fixtures.h"
#include "invoice/invoice_query.h"
#include "platform/error.h"
#include "platform/size_limits.h"

namespace vusk::invoice {
namespace {

using namespace test;

// Both TradeAddress values of the fixture tests end in this, so a query arrives at the handler's
// route only if PrintInvoice has replaced the service description with the action path.
constexpr char kWsdlPart[] = "/RemoteFacedeBean/RemoteFacedeBeanService?WSDL";

TEST(InvoiceQuery, ServiceAddressReplacesTheServiceDescription) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://10.1.2.3:7001/RemoteFacedeBean/RemoteFacedeBeanService?WSDL", "http://10.1.2.3:7001/qorvanweb/action/execute.do"},
        {"http://10.1.2.3:7001/remotefacedebean/remotefacedebeanservice?wsdl", "http://10.1.2.3:7001/qorvanweb/action/execute.do"},
        {"https://h/app/RemoteFacedeBean/RemoteFacedeBeanService?WSDL", "https://h/app/qorvanweb/action/execute.do"},
        {"http://h:80", "http://h:80/qorvanweb/action/execute.do"},
        {"http://h/x/RemoteFacedeBean/RemoteFacedeBeanService?WSDL/RemoteFacedeBean/RemoteFacedeBeanService?wsdl",
         "http://h/x/qorvanweb/action/execute.do"},
        {"", "/qorvanweb/action/execute.do"},
    };
    for (const auto& [trade, address] : cases) EXPECT_EQ(invoiceServiceAddress(trade), address) << trade;
}

TEST(InvoiceQuery, BodyCarriesTheFiveParametersInOrder) {
    // Compared byte for byte, spacing included: a blank follows most colons, but none stands
    // between "paramValue": and its value. The second argument goes out as akc190 and the third as
    // akc191.
    EXPECT_EQ(invoiceQueryBody("H001", "JS01", "MZ01", "0", kInvoiceQueryVersion),
              R"({"serviceName": "com.qorvan.frontendsettle.service.medical.fpdy.InvoiceInfoService", )"
              R"("methodName": "queryInvoiceInfoByAkc190", "params": [ )"
              R"({"paramName": "akb020", "paramType": "String", "paramIndex": "0", "paramValue":"H001")"
              R"(},{"paramName": "akc190", "paramType": "String", "paramIndex": "1", "paramValue":"JS01")"
              R"(},{"paramName": "akc191", "paramType": "String", "paramIndex": "2", "paramValue":"MZ01")"
              R"(},{"paramName": "bka135", "paramType": "String", "paramIndex": "3", "paramValue":"0")"
              R"(},{"paramName": "ver", "paramType": "String", "paramIndex": "4", "paramValue":"20180605.01")"
              "} ] }");
}

TEST(InvoiceQuery, ValuesAreEscapedAsJsonTexts) {
    // Cuts the first parameter's value out of the body, from the end of its head to the start of
    // the akc190 parameter. The bytes between are the escaped form exactly as sent.
    auto valueOf = [](const std::string& akb020) {
        const std::string body = invoiceQueryBody(akb020, "", "", "", "");
        const std::string head = R"("paramIndex": "0", "paramValue":")";
        const size_t start = body.find(head) + head.size();
        return body.substr(start, body.find(R"("},{"paramName": "akc190")") - start);
    };
    EXPECT_EQ(valueOf("a\"b\\c"), "a\\\"b\\\\c");
    // Control characters take the four-digit form; newline and tab get no short \n or \t here.
    EXPECT_EQ(valueOf("\n\t\x01"), "\\u000a\\u0009\\u0001");
    EXPECT_EQ(valueOf(gbk("誠")), gbk("誠"));  // its trail byte 0x5C is no backslash
    EXPECT_EQ(valueOf("\x81\""), "?\\\"");       // a lone lead byte would swallow the escape
    // At the end of the value no escape's backslash follows the lead byte, so it is sent
    // unchanged.
    EXPECT_EQ(valueOf("x\x81"), "x\x81");
}

// The invoice service: records each request and answers what the test says.
class PrintInvoiceTest : public ::testing::Test {
protected:
    PrintInvoiceTest()
        : server_([this](httplib::Server& s) {
              s.Post("/qorvanweb/action/execute.do", [this](const httplib::Request& req, httplib::Response& res) {
                  // The test writes answer_ under the same mutex, so the handler sees a complete
                  // answer and not one in the middle of an assignment.
                  std::lock_guard lock(mutex_);
                  body_ = req.body;
                  contentType_ = req.get_header_value("Content-Type");
                  ++requests_;
                  res.set_content(answer_, "application/json; charset=UTF-8");
              });
          }) {
        // The server's port is known only once it runs, so the address is set here and not in a
        // constant.
        core::mutableSettingsForTesting().TradeAddress = server_.url(kWsdlPart);
        installTemplate(root_, "zrmzfp.rmf");
        installTemplate(root_, "zrzyfp.rmf");
        // The second and third values change places on the way out: JS0001 is sent as akc190 and
        // MZ0001 as akc191, as the body check in the first fixture test shows.
        request_.MSG.HEAD = {"H4401", "MZ0001", "JS0001", "0", "1"};
    }
    // The settings are global. Without the reset a later test would find the address of a server
    // that is already gone.
    ~PrintInvoiceTest() override { core::mutableSettingsForTesting() = core::TSettings(); }

    bool print(const std::string& answer) {
        {
            // The lock ends before PrintInvoice is called. Held any longer it would deadlock,
            // because the handler needs mutex_ to answer the request that PrintInvoice is waiting
            // for.
            std::lock_guard lock(mutex_);
            answer_ = answer;
        }
        // Clears what an earlier call left, so a test that prints several answers in a loop judges
        // each one by itself.
        report_ = report::Report();
        error_.clear();
        return PrintInvoice(request_, report_, error_);
    }

    vusk::test::TempRoot root_;
    std::mutex mutex_;
    std::string answer_, body_, contentType_;
    int requests_ = 0;
    // Declared after the mutex and the recorded fields: members are built in this order and
    // destroyed in reverse, so the handler's data exists before the server starts and outlives it.
    vusk::test::LoopbackServer server_;
    messages::TJ9InBean request_;
    report::Report report_;
    std::string error_;
};

TEST_F(PrintInvoiceTest, PostsTheQueryAndFillsTheTemplateOfTheKind) {
    ASSERT_TRUE(print(R"({"result_code":"100","result_data":)" + outpatientData() + "}")) << utf8(error_);
    EXPECT_EQ(contentType_, "application/x-www-form-urlencoded");
    EXPECT_EQ(body_, invoiceQueryBody("H4401", "JS0001", "MZ0001", "0", "20180605.01"));
    EXPECT_EQ(variable(report_, "hzxm"), "张三");

    struct Kind {
        const char* aae601;  // the member as it stands in the answer
        bool outpatient;
    };
    // The kind is compared as text, which makes the number 0 and the text "0" equal. "00", "1" and
    // a missing member all select the other template.
    const Kind kinds[] = {{R"("aae601":"0",)", true}, {R"("aae601":0,)", true}, {R"("aae601":"1",)", false},
                          {R"("aae601":"00",)", false}, {"", false}};
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.aae601);
        ASSERT_TRUE(print(std::string(R"({"result_code":100,"result_data":{)") + k.aae601 +
                          R"("fygclist":[],"kc62list":[],"aac003":"王五"}})"));
        // Both templates show aac003, under different variable names. Checking that the other name
        // is unset proves which of the two was loaded.
        EXPECT_EQ(variable(report_, "hzxm"), k.outpatient ? "王五" : "(unset)");
        EXPECT_EQ(variable(report_, "C_RYXM"), k.outpatient ? "(unset)" : "王五");
    }
}

TEST_F(PrintInvoiceTest, RefusalsAndEmptyAnswersGiveTheirTexts) {
    struct Case {
        std::string answer;
        std::string error;
    };
    // A result_code whose text is not "100" is a refusal, even "100.0". Its reason comes from
    // result_exception, or from result_data if there is no exception member. With code 100, a
    // missing result_data fails with an empty text, while null or "" gives the message that
    // nothing was found.
    const Case cases[] = {
        {R"({"result_code":"101","result_exception":"未找到结算信息"})", "未找到结算信息"},
        // An object gives its JSON text, members in the writer's hash order.
        {R"({"result_code":"101","result_exception":{"code":7,"msg":"坏"}})", R"({"msg":"坏","code":7})"},
        {R"({"result_code":"101","result_exception":""})", ""},
        {R"({"result_code":"101","result_data":"另一个原因"})", "另一个原因"},
        {R"({"result_data":{"aae601":"0"}})", R"({"aae601":"0"})"},  // no result_code: a refusal, the data's text
        {R"({"result_code":"100.0","result_exception":"x"})", "x"},
        {R"({"result_code":"100"})", ""},
        {R"({"result_code":"100","result_data":null})", "未检索到结算信息！"},
        {R"({"result_code":"100","result_data":""})", "未检索到结算信息！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        EXPECT_FALSE(print(c.answer));
        EXPECT_EQ(utf8(error_), c.error);
        EXPECT_TRUE(report_.model().pages.empty());  // nothing loaded
    }
}

TEST_F(PrintInvoiceTest, ALongRefusalIsCutAtACharacter) {
    // In GBK 张 takes two bytes, numbers 2,048 and 2,049 of the reason. A plain cut at 2,048 bytes
    // would keep its lead byte alone.
    const std::string reason = std::string(2047, 'a') + "张三";
    EXPECT_FALSE(print(R"({"result_code":"500","result_exception":")" + reason + "\"}"));
    EXPECT_EQ(error_, std::string(2047, 'a'));  // 张 would end past 2,048 bytes
}

TEST_F(PrintInvoiceTest, AnswersThatAreNoJsonObjectAreErrors) {
    // Valid JSON of the wrong kind, an array or a text, throws just like a body that does not
    // parse.
    for (const std::string& answer : {std::string("<html>busy</html>"), std::string("[1,2]"), std::string("\"x\""),
                                     std::string(limits::kJsonNestingDepth + 1, '[')}) {
        EXPECT_THROW(print(answer), Error) << answer.substr(0, 20);
    }
}

TEST_F(PrintInvoiceTest, TransportFailuresAreThePostsText) {
    vusk::test::RefusingPort refusing;
    // Overrides the address set by the fixture's constructor, so the connection is refused and the
    // loopback server is never asked.
    core::mutableSettingsForTesting().TradeAddress = refusing.url(kWsdlPart);
    EXPECT_FALSE(print("{}"));
    EXPECT_EQ(utf8(error_).rfind("调用接口错误:", 0), 0u) << utf8(error_);
    // Something must follow the prefix. The sizes compare because both texts are GBK.
    EXPECT_GT(error_.size(), std::string(VUSK_GBK("调用接口错误:")).size());
}

}  // namespace
}  // namespace vusk::invoice
