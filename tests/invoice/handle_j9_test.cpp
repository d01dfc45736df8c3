// J9 through its handler, against the simulator's invoice service: the reply
// of success and of every failure, print or preview by DISPLAY, and the PDF
// copy written only for a filled invoice.
#include "invoice/handle_j9.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "backend/loopback_server.h"
#include "core/settings.h"
#include "invoice/invoice_fixtures.h"
#include "json/value.h"
#include "platform/error.h"
#include "report/renderer.h"
#include "simulator.h"
#include "support/services_fixture.h"

namespace vusk::invoice {
namespace {

using namespace test;

// Renders a report as its title and its first text; counts printouts.
class FakeRenderer : public report::ReportRenderer {
public:
    // Reads the first text of the first page only, so one string shows which template was used and
    // what was filled first. A report with no pages or no texts still gives "%PDF " plus its title
    // and a space instead of reading past the end.
    std::string pdf(const report::PreparedReport& r) override {
        return "%PDF " + r.title + " " + (r.pages.empty() || r.pages[0].texts.empty() ? "" : r.pages[0].texts[0].text);
    }
    // The throw comes before the push, so a failed printout is never counted in printed.
    void printOnDefaultPrinter(const report::PreparedReport& r) override {
        if (failing) throw Error("no printer");
        printed.push_back(r.title);
    }
    std::vector<std::string> printed;
    bool failing = false;
};

// Both arguments are spliced in unescaped and must already be valid XML text. The ErrDetail
// "carried" is there because a successful reply hands it back, while a failure replaces it.
std::string indata(const std::string& akc190, const std::string& display) {
    return R"(<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J9</APP><WorkDate>20240307</WorkDate>)"
           R"(<Reserve>r</Reserve><ErrDetail>carried</ErrDetail></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM>)"
           R"(<YYLSH>V01</YYLSH><YBLSH>)" + akc190 + R"(</YBLSH><TFBZ>0</TFBZ><DISPLAY>)" + display +
           R"(</DISPLAY></HEAD></MSG></DATA>)";
}

// The reply head as it is written: DATA and HEAD only (the reply's own fields stay empty).
std::string replyOf(const std::string& errCode, const std::string& errDetail) {
    // An empty errDetail leaves the whole element out, not an empty tag. The text is not escaped
    // here, so a caller expecting quotes passes them as &quot;.
    return R"(<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J9</APP><WorkDate>20240307</WorkDate>)"
           "<Reserve>r</Reserve><ErrCode>" + errCode + "</ErrCode>" +
           (errDetail.empty() ? "" : "<ErrDetail>" + errDetail + "</ErrDetail>") + "</HEAD></DATA>";
}

// Joins a running simulator, both invoice templates, a scripted operator and the fake renderer.
// The service address, the renderer and the environment variable are process-wide, so the
// constructor sets them and the destructor takes them back.
class HandleJ9Test : public ::testing::Test {
protected:
    HandleJ9Test() {
        sim_.start();
        core::mutableSettingsForTesting().TradeAddress = sim_.wsdlUrl();
        installTemplate(root_, "zrmzfp.rmf");
        installTemplate(root_, "zrzyfp.rmf");
        report::setRendererForTesting(renderer_);
        setenv("VUSK_REPORT_PDF", copy_.c_str(), 1);
    }
    // The body runs before the members are destroyed, so the global renderer and settings are
    // restored while the simulator and the temporary folder still exist. Without the reset, later
    // tests in the same process would inherit them.
    ~HandleJ9Test() override {
        unsetenv("VUSK_REPORT_PDF");
        report::setRendererForTesting(nullptr);
        core::mutableSettingsForTesting() = core::TSettings();
    }

    // Sets the operator's answers before the call, since the dialogs open inside it. The reply
    // starts as "untouched", so a handler that returned without writing one would show. An
    // exception passes straight through and the reply is lost, which is why the throwing test
    // calls HandleJ9 itself.
    std::string run(const std::string& akc190, const std::string& display, const std::string& script = "") {
        services_.operatorUi.setScript(script);
        const json::Value envelope = json::Value::object();
        const std::string in = indata(akc190, display);
        std::string reply = "untouched";
        HandleJ9(vusk::test::callOf(envelope, "J9", in), services_.services, reply);
        return reply;
    }
    // Gives each dialog as its kind and answer, such as "print ok". The list grows over all runs
    // of one test.
    std::vector<std::string> dialogs() const {
        std::vector<std::string> out;
        for (const auto& d : services_.operatorUi.shown()) out.push_back(std::string(d.kind()) + " " + d.answer);
        return out;
    }

    vusk::test::TempRoot root_;
    sim::Simulator sim_;
    vusk::test::TestServices services_;
    std::shared_ptr<FakeRenderer> renderer_ = std::make_shared<FakeRenderer>();
    // Built from root_, so root_ has to stay declared above it.
    std::filesystem::path copy_ = root_.path() / "copy.pdf";
};

TEST_F(HandleJ9Test, DisplayZeroPrintsAnyOtherValuePreviews) {
    struct Case {
        const char* display;
        const char* dialog;
    };
    // DISPLAY is compared as text: "00" and " 0" would equal zero as numbers, yet they preview, as
    // does an empty value.
    const Case cases[] = {{"0", "print ok"}, {"1", "preview close"}, {"00", "preview close"},
                          {" 0", "preview close"}, {"", "preview close"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("DISPLAY '") + c.display + "'");
        // The shown dialogs pile up over the loop; the count taken here proves that each run opens
        // exactly one more.
        const size_t before = services_.operatorUi.shown().size();
        const bool print = std::string(c.display) == "0";
        EXPECT_EQ(run("MZ0001", c.display, print ? "print: ok" : "preview: close"), replyOf("0", "carried"));
        ASSERT_EQ(services_.operatorUi.shown().size(), before + 1);
        EXPECT_EQ(dialogs().back(), c.dialog);
    }
    // Five runs leave one title: only the case "0" prints, and a preview that is closed sends
    // nothing to the printer.
    EXPECT_EQ(renderer_->printed, std::vector<std::string>{"zrmzfp.rmf"});
    // The query carried the request's identifiers.
    const auto queries = sim_.service<sim::InvoiceService>().queries();
    // Must stop the test when it fails, because queries[0] is read next.
    ASSERT_FALSE(queries.empty());
    EXPECT_EQ(queries[0].akb020, "H4401060001");
    EXPECT_EQ(queries[0].akc190, "MZ0001");
    EXPECT_EQ(queries[0].akc191, "V01");
    EXPECT_EQ(queries[0].bka135, "0");
    EXPECT_EQ(queries[0].ver, "20180605.01");
}

TEST_F(HandleJ9Test, ACancelledPrintOrAPreviewClosedUnprintedStillSaysFilled) {
    EXPECT_EQ(run("ZY0001", "0", "print: cancel"), replyOf("0", "carried"));
    // Printing from the preview opens a print dialog of its own, so this script needs two answers
    // and the two runs together show three dialogs.
    EXPECT_EQ(run("ZY0001", "1", "preview: print\nprint: cancel"), replyOf("0", "carried"));
    EXPECT_TRUE(renderer_->printed.empty());
    EXPECT_EQ(dialogs(), (std::vector<std::string>{"print cancel", "preview print", "print cancel"}));
    // The copy of what was shown is there all the same, of the inpatient invoice.
    EXPECT_EQ(vusk::test::readFile(copy_).rfind("%PDF zrzyfp.rmf", 0), 0u);
}

TEST_F(HandleJ9Test, FailuresAnswerTheirTextAndPrintNothing) {
    struct Case {
        const char* what;
        std::string answer;  // UTF-8; empty: the service's own answer for the settlement
        const char* akc190;
        std::string errDetail;  // UTF-8
    };
    // A null result_data gets a text of its own, but an absent one gives an empty detail, so that
    // reply has no ErrDetail at all. The akc190 matters only in the first case, where the
    // simulator's own answer depends on it.
    const Case cases[] = {
        {"refused", "", "NONE", "未找到结算信息"},
        {"refused with an object", R"({"result_code":"500","result_exception":{"a":1}})", "X", "{&quot;a&quot;:1}"},  // as the message text escapes it
        {"no data", R"({"result_code":"100","result_data":null})", "X", "未检索到结算信息！"},
        {"data absent", R"({"result_code":"100"})", "X", ""},
        {"no fee lines", R"({"result_code":"100","result_data":{"aae601":"0"}})", "X", "发票信息缺少列表fygclist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A set answer stays in force between runs, so a case that wants the simulator's own
        // answer has to clear it first.
        if (c.answer.empty()) sim_.clearAnswer(sim::InvoiceService::kPath);
        else sim_.setAnswer(sim::InvoiceService::kPath, {200, "application/json", c.answer});
        EXPECT_EQ(utf8(run(c.akc190, "0", "print: ok")), utf8(replyOf("-1", gbk(c.errDetail))));
    }
    // The last case's answer without fee lines still stands. Unless it is cleared, the next run
    // would not get as far as the missing template.
    sim_.clearAnswer(sim::InvoiceService::kPath);
    std::filesystem::remove(root_.native("c/windows/system32/zrmzfp.rmf"));
    EXPECT_EQ(utf8(run("MZ0001", "0", "print: ok")),
              utf8(replyOf("-1", gbk("不存在报表文件C:\\windows\\system32\\zrmzfp.rmf"))));

    vusk::test::RefusingPort refusing;
    core::mutableSettingsForTesting().TradeAddress = refusing.url("/RemoteFacedeBean/RemoteFacedeBeanService?WSDL");
    const std::string reply = utf8(run("ZY0001", "0", "print: ok"));
    // Only the start of the detail is compared; what follows the colon is left open.
    EXPECT_NE(reply.find("<ErrCode>-1</ErrCode><ErrDetail>调用接口错误:"), std::string::npos) << reply;

    // Checked after all the failing runs. Those scripts were ready to answer "print: ok", so an
    // empty list means that no dialog was opened, not that the operator declined.
    EXPECT_TRUE(renderer_->printed.empty());
    EXPECT_TRUE(services_.operatorUi.shown().empty());
    EXPECT_FALSE(std::filesystem::exists(copy_));  // no copy when the invoice was not filled
}

// Two failures are not turned into an ErrCode reply: an answer that is not JSON, and a printer
// that throws. The caller gets an Error and its reply string keeps its old content.
TEST_F(HandleJ9Test, AnswersThatAreNoObjectAndFailingPrintersEscapeTheHandler) {
    sim_.setAnswer(sim::InvoiceService::kPath, {200, "text/html", "<html>busy</html>"});
    const json::Value envelope = json::Value::object();
    std::string reply = "untouched";
    EXPECT_THROW(HandleJ9(vusk::test::callOf(envelope, "J9", indata("MZ0001", "0")), services_.services, reply), Error);
    EXPECT_EQ(reply, "untouched");

    // The second call has to get past the query and the dialog to reach the failing printer, hence
    // the cleared answer and the "print: ok" script.
    sim_.clearAnswer(sim::InvoiceService::kPath);
    renderer_->failing = true;
    services_.operatorUi.setScript("print: ok");
    EXPECT_THROW(HandleJ9(vusk::test::callOf(envelope, "J9", indata("MZ0001", "0")), services_.services, reply), Error);
    EXPECT_EQ(reply, "untouched");
}

}  // namespace
}  // namespace vusk::invoice
