// J9 through libvusk.so, loaded as a host loads it, against the simulator's
// invoice service: the query on the wire, the reply bytes, the template of the
// settlement's kind, printing and the preview under an operator script, and
// the PDF copy of VUSK_REPORT_PDF.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/settings.h"
#include "invoice/invoice_query.h"
#include "library/invoke_fixture.h"
#include "platform/encoding.h"
#include "platform/winpath.h"
#include "simulator.h"
#include "support/pdf_tools.h"
#include "support/qt_leak_suppression.h"
#include "support/settings_file.h"
#include "support/temp_root.h"

namespace {

using vusk::platform::gbkToUtf8;
using vusk::platform::utf8ToGbk;

const std::filesystem::path kScreenshots = VUSK_SCREENSHOT_DIR;

std::string j9(const std::string& akc190, const std::string& display) {
    return R"(<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J9</APP>)"
           R"(<WorkDate>20240307</WorkDate></HEAD><MSG><HEAD><YLJGDM>H4401060001</YLJGDM><YYLSH>V01</YYLSH>)"
           "<YBLSH>" + akc190 + "</YBLSH><TFBZ>0</TFBZ><DISPLAY>" + display + "</DISPLAY></HEAD></MSG></DATA>";
}

std::string reply(const std::string& errCode, const std::string& utf8ErrDetail = "") {
    return utf8ToGbk(R"(<?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>1.0</VER><APP>J9</APP>)"
                     "<WorkDate>20240307</WorkDate><ErrCode>" + errCode + "</ErrCode>" +
                     (utf8ErrDetail.empty() ? "" : "<ErrDetail>" + utf8ErrDetail + "</ErrDetail>") +
                     "</HEAD></DATA>");
}

class InvoiceEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        invoke_ = vusk::test::loadInvoke();
        ASSERT_TRUE(invoke_) << dlerror();
        sim_.start();
        using vusk::core::TSettings;
        vusk::test::writeSetting(&TSettings::TradeAddress, sim_.wsdlUrl());
        vusk::test::writeSetting(&TSettings::LogFolder, "c:\\logs");
        vusk::test::writeSetting(&TSettings::LogMode, "2");
        for (const char* file : {"zrmzfp.rmf", "zrzyfp.rmf"}) {
            const std::filesystem::path target = root_.native(std::string("c/windows/system32/") + file);
            std::filesystem::copy_file(std::filesystem::path(VUSK_TEMPLATE_DIR) / file, target);
        }
        setenv("VUSK_REPORT_PDF", "C:\\copy\\invoice.pdf", 1);
        std::filesystem::create_directories(root_.native("c/copy"));
    }
    void TearDown() override {
        unsetenv("VUSK_REPORT_PDF");
        unsetenv("VUSK_OPERATOR_SCRIPT");
    }

    // Each test's script is a file of its own, so the library reads it afresh.
    void script(const std::string& lines) {
        const std::filesystem::path file = root_.native("operator.txt");
        vusk::test::writeFile(file, lines);
        setenv("VUSK_OPERATOR_SCRIPT", file.c_str(), 1);
    }
    std::string call(const std::string& indata) { return vusk::test::invokeBizbuss(invoke_, "J9", indata); }
    std::filesystem::path copy() const { return root_.native("c/copy/invoice.pdf"); }
    std::string logText() { return vusk::test::transactionLogText("c:\\logs\\H4401060001"); }

    vusk::test::TempRoot root_;
    vusk::sim::Simulator sim_;
    vusk::test::Invoke invoke_ = nullptr;
};

TEST_F(InvoiceEndToEndTest, PrintedOutpatientInvoiceWithItsQueryReplyCopyAndLog) {
    const std::filesystem::path printed = root_.path() / "printed.pdf";
    script("print: file " + printed.string() + "\n");

    EXPECT_EQ(call(j9("MZ0001", "0")), reply("0"));

    const auto queries = sim_.service<vusk::sim::InvoiceService>().queries();
    ASSERT_EQ(queries.size(), 1u);
    EXPECT_EQ(sim_.requestsTo(vusk::sim::InvoiceService::kPath).size(), 1u);
    EXPECT_EQ(queries[0].contentType, "application/x-www-form-urlencoded");
    // The body, byte for byte, is the one the invoice tests pin.
    EXPECT_EQ(queries[0].body, vusk::invoice::invoiceQueryBody("H4401060001", "MZ0001", "V01", "0", "20180605.01"));

    const std::string text = vusk::test::pdfText(printed);
    for (const char* piece : {"门诊收费票据", "模拟市第一人民医院", "患者姓名:张三", "就诊日期:2024年03月07日",
                              "合计(大写):贰佰叁拾陆元伍角整", "结算流水号:MZ0001", "医保支付金额:12.50"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    EXPECT_EQ(vusk::test::pdfText(copy()), text);  // the copy is what was printed
    vusk::test::pdfPageToPng(printed, kScreenshots / "j9_outpatient_printed.png", 1, 110);

    const std::string log = logText();
    EXPECT_NE(log.find("<APP>J9</APP>"), std::string::npos) << "the reply record is written\n" << log;
}

TEST_F(InvoiceEndToEndTest, PreviewedInpatientInvoiceLeavesItsCopy) {
    script("preview: close\n");
    EXPECT_EQ(call(j9("ZY0001", "1")), reply("0"));
    const std::string text = vusk::test::pdfText(copy());
    for (const char* piece : {"住院收费票据", "姓名:李四", "性别:女", "住院日期:自2024-03-01至2024-03-07共6天",
                              "基本统筹", "1500.00", "大额补助", "260.00", "公务员补助", "100.00",
                              "其他基金:医疗机构承担:20.00", "补交:250.50", "ZY0001"})
        EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
    vusk::test::pdfPageToPng(copy(), kScreenshots / "j9_inpatient_preview_copy.png", 1, 110);
}

TEST_F(InvoiceEndToEndTest, FailuresAnswerTheirTextWithNoCopyOrPrint) {
    script("print: ok\n");
    struct Case {
        std::string answer;  // "" for the service's own answer to JS404
        std::string errDetail;
    };
    const Case cases[] = {
        {"", "未找到结算信息"},
        {R"({"result_code":"100","result_data":""})", "未检索到结算信息！"},
        {R"({"result_code":"100","result_data":{"aae601":"1","fygclist":[]}})", "发票信息缺少列表kc62list"},
        {R"({"result_code":"100"})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errDetail);
        if (!c.answer.empty()) sim_.setAnswer(vusk::sim::InvoiceService::kPath, {200, "application/json", c.answer});
        EXPECT_EQ(gbkToUtf8(call(j9("JS404", "0"))), gbkToUtf8(reply("-1", c.errDetail)));
    }
    sim_.clearAnswer(vusk::sim::InvoiceService::kPath);
    std::filesystem::remove(root_.native("c/windows/system32/zrmzfp.rmf"));
    EXPECT_EQ(gbkToUtf8(call(j9("MZ0001", "0"))),
              gbkToUtf8(reply("-1", "不存在报表文件C:\\windows\\system32\\zrmzfp.rmf")));
    EXPECT_FALSE(std::filesystem::exists(copy()));

    // An answer that is no JSON object, and a print with no printer, end in the catch-all.
    sim_.setAnswer(vusk::sim::InvoiceService::kPath, {200, "text/html", "<html>busy</html>"});
    EXPECT_EQ(call(j9("ZY0001", "0")), "");
    sim_.clearAnswer(vusk::sim::InvoiceService::kPath);
    EXPECT_EQ(call(j9("ZY0001", "0")), "");  // "print: ok" on a machine without a printer
    EXPECT_TRUE(std::filesystem::exists(copy())) << "the copy is written before printing";
}

}  // namespace
