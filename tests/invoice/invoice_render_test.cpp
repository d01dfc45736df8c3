// Both invoices filled from sample settlements and printed to PDF, read back
// as text and written as PNG pages for a person to look at.
#include <gtest/gtest.h>

#include "invoice/inpatient_invoice.h"
#include "invoice/invoice_fixtures.h"
#include "invoice/outpatient_invoice.h"
#include "report/qt/qt_report_renderer.h"
#include "report/renderer.h"
#include "support/pdf_tools.h"
#include "support/qt_leak_suppression.h"


namespace vusk::invoice {
namespace {

using namespace test;

const std::filesystem::path kScreenshots = VUSK_SCREENSHOT_DIR;

class InvoiceRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        report::setRendererFactory(&report::makeQtReportRenderer);
        installTemplate(root_, "zrmzfp.rmf");
        installTemplate(root_, "zrzyfp.rmf");
    }
    void TearDown() override { report::setRendererFactory({}); }

    // The PDF of `report`, with its first page as PNG beside the screenshots.
    std::string printed(const report::Report& report, const std::string& name) {
        const std::filesystem::path pdf = root_.native(name + ".pdf");
        report::writePdfFile(report.prepare(), pdf.string());
        vusk::test::pdfPageToPng(pdf, kScreenshots / (name + ".png"), 1, 110);
        std::filesystem::copy_file(pdf, kScreenshots / (name + ".pdf"), std::filesystem::copy_options::overwrite_existing);
        return vusk::test::pdfText(pdf);
    }

    vusk::test::TempRoot root_;
    report::Report report_;
    std::string error_;
};

void expectAll(const std::string& text, std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces) EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

TEST_F(InvoiceRenderTest, OutpatientInvoice) {
    ASSERT_TRUE(FillOutpatientInvoice(report_, jsonOf(outpatientData()), error_));
    const std::string text = printed(report_, "invoice_outpatient");
    expectAll(text, {"门诊收费票据", "市第一人民医院", "就诊号码:00012345", "患者姓名:张三", "就诊日期:2018年06月05日",
                     "西药", "120.00", "检查费", "60.50", "化验费", "30.00", "236.50", "80.00", "156.50", "220.00",
                     "合计(大写):贰佰叁拾陆元伍角整", "￥236.50", "结算流水号:JS20180605000123",
                     "医保支付金额:12.50", "收费员:收费员甲", "序号:456789"});
}

TEST_F(InvoiceRenderTest, InpatientInvoice) {
    ASSERT_TRUE(FillInpatientInvoice(report_, jsonOf(inpatientData()), error_));
    const std::string text = printed(report_, "invoice_inpatient");
    expectAll(text, {"住院收费票据", "住院号:Z123", "姓名:李四", "性别:女", "科别:内科",
                     "住院日期:自2018-06-01至2018-06-05共4天", "医保类型:城镇职工基本医疗保险,普通住院", "440100",
                     "床位费", "120.50", "西药费", "800.00", "其他", "10.00", "合计(大写):壹仟伍佰叁拾元伍角整",
                     "￥1530.5", "基本统筹", "500.00", "大额补助", "公务员补助", "30.00",
                     "其他基金:医疗机构承担:12.30,其他基金:4.00", "现金支付:1200.5", "补交:200.50",
                     "收款人:收费员乙", "2018-06-05", "JS20180605000456"});
}

}  // namespace
}  // namespace vusk::invoice
