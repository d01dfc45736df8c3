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

#include <cmath>
#include <map>


namespace vusk::invoice {
namespace {

using namespace test;

// Lies outside the temporary folder, so the pictures outlast the test. copy_file does not create a
// missing folder, so this one must exist.
const std::filesystem::path kScreenshots = VUSK_SCREENSHOT_DIR;

// Every printed word lies inside the box of the text that holds it, and the
// words of one box stand on one line (every text of the invoices is one
// line): a value that wraps or runs out of its cell shows here.
void expectEveryTextInItsBox(const report::PreparedPage& page, const std::vector<vusk::test::PdfWord>& words) {
    // Boxes are in millimetres and PDF words in points, so each edge is multiplied by pt: 10 mm is
    // about 28.3 points. The slack of half a point absorbs rounding at the edges.
    constexpr double pt = vusk::test::kPointsPerMillimetre, slack = 0.5;
    // Keeps, for each box, the top of the first word found in it. The keys are addresses inside
    // page.texts, which must not change during the loop.
    std::map<const report::PlacedText*, double> lineOf;
    for (const vusk::test::PdfWord& word : words) {
        // A word is assigned by its centre, not its edges. One that sticks out of its cell thus
        // still finds its box and is reported as running out, not as standing in no box.
        const double x = (word.xMin + word.xMax) / 2, y = (word.yMin + word.yMax) / 2;
        const report::PlacedText* holder = nullptr;
        // Runs through all texts without stopping, so where boxes overlap the last one holds the
        // word.
        for (const report::PlacedText& text : page.texts) {
            const report::Box& b = text.box;
            if (x >= b.left * pt && x <= (b.left + b.width) * pt && y >= b.top * pt && y <= (b.top + b.height) * pt)
                holder = &text;
        }
        // Guards the dereference below. A failed ASSERT leaves only this function, so the caller
        // still writes the picture of the faulty page.
        ASSERT_NE(holder, nullptr) << word.text << " stands in no box";
        const report::Box& b = holder->box;
        EXPECT_TRUE(word.xMin >= b.left * pt - slack && word.xMax <= (b.left + b.width) * pt + slack &&
                    word.yMin >= b.top * pt - slack && word.yMax <= (b.top + b.height) * pt + slack)
            << word.text << " runs out of its box";
        // emplace stores the top of the box's first word and returns first as true. For later
        // words it returns the stored top, and a difference of one point or more means a second
        // line.
        const auto [line, first] = lineOf.emplace(holder, word.yMin);
        EXPECT_TRUE(first || std::abs(line->second - word.yMin) < 1) << word.text << " wraps in its box";
    }
}

// Prints through the real Qt renderer instead of a fake. The factory is process-wide, so TearDown
// replaces it with an empty one.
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
        // Prepared once and used for both the PDF and the box check, so the boxes compared are the
        // very ones that were printed.
        const report::PreparedReport prepared = report.prepare();
        report::writePdfFile(prepared, pdf.string());
        // Only the boxes of the first page are checked. at(0) throws if the report has no page,
        // instead of reading past the end.
        expectEveryTextInItsBox(prepared.pages.at(0), vusk::test::pdfWords(pdf));
        vusk::test::pdfPageToPng(pdf, kScreenshots / (name + ".png"), 1, 110);
        // The copy replaces that of an earlier run; without the option, the second run would throw
        // because the file exists.
        std::filesystem::copy_file(pdf, kScreenshots / (name + ".pdf"), std::filesystem::copy_options::overwrite_existing);
        return vusk::test::pdfText(pdf);
    }

    vusk::test::TempRoot root_;
    report::Report report_;
    std::string error_;
};

// Looks for each piece anywhere in the text and does not check order or place. A failure prints
// the whole text, and the search goes on with the remaining pieces.
void expectAll(const std::string& text, std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces) EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
}

TEST_F(InvoiceRenderTest, OutpatientInvoice) {
    ASSERT_TRUE(FillOutpatientInvoice(report_, jsonOf(outpatientData()), error_));
    // The text shows values after the template has formatted them: the amount 120 reads "120.00"
    // and the date is written out in Chinese. The balance 220.00 is 300 - 80, and "456789" is the
    // last six digits of 123456789.
    const std::string text = printed(report_, "invoice_outpatient");
    expectAll(text, {"门诊收费票据", "市第一人民医院", "就诊号码:00012345", "患者姓名:张三", "就诊日期:2018年06月05日",
                     "西药", "120.00", "检查费", "60.50", "化验费", "30.00", "236.50", "80.00", "156.50", "220.00",
                     "合计(大写):贰佰叁拾陆元伍角整", "￥236.50", "结算流水号:JS20180605000123",
                     "医保支付金额:12.50", "收费员:收费员甲", "序号:456789"});
}

TEST_F(InvoiceRenderTest, InpatientInvoice) {
    ASSERT_TRUE(FillInpatientInvoice(report_, jsonOf(inpatientData()), error_));
    // Amounts that arrive as text are printed as they came, so the total reads "￥1530.5", while
    // computed sums such as 120.50 have two decimals. The amount still to pay is 1200.5 - 1000 =
    // 200.50.
    const std::string text = printed(report_, "invoice_inpatient");
    expectAll(text, {"住院收费票据", "住院号:Z123", "姓名:李四", "性别:女", "科别:内科",
                     "住院日期:自2018-06-01至2018-06-05共4天", "医保类型:城镇职工基本医疗保险,普通住院", "440100",
                     "床位费", "120.50", "西药费", "800.00", "其他", "10.00", "合计(大写):壹仟伍佰叁拾元伍角整",
                     "￥1530.5", "基本统筹", "500.00", "大额补助", "公务员补助", "30.00",
                     "其他基金:医疗机构承担:12.30,其他基金:4.00", "现金支付:1200.5", "补交:200.50",
                     "收款人:收费员乙", "2018-06-05", "JS20180605000456"});
}

// Settlements with the amounts, names and numbers of a long stay and a large
// bill, which the forms must hold as well as small ones.
constexpr char kLargeOutpatient[] = R"({"aae601":"0","ake010":"2024-03-07 10:20:30","akc191":"2024030700123",
  "akc190":"JS2024030700000123456","akb021":"某某市第一人民医院（东院区）","aae072":"123456789","aae011":"门诊收费员",
  "aac003":"欧阳娜娜","akc264":123456.78,"akc087":"99999.99","ake306":12345.67,"ake307":111111.11,"ake300":98765.43,
  "fygclist":[{"gclb":"95^一次性医用耗材","gcze":12345.67},{"gclb":"22^特殊检查费","gcze":"60000.5"},
              {"gclb":"43^进口内置材料费","gcze":30000},{"gclb":"32^特殊治疗费","gcze":21110.61}]})";

// The fee lines add up to 248225.52, not to the akc264 of 123456.78, and filling succeeds all the
// same: the two are not compared. The type 390 uses the rows 23803 and 31101, and the four other
// funds make the line of other funds long.
constexpr char kLargeInpatient[] = R"({"aae601":"1","akb021":"某某市第一人民医院（东院区）","aab034":"440106",
  "ake010":"2024-03-27 10:00:00","aae140":"390^城乡居民基本医疗保险","aka130":"21^普通住院","aae135":"440106199001011234",
  "aac003":"欧阳娜娜","aac004":"2","bkc190":"ZY2024030100123","bkc192":"2024-03-01 08:00:00",
  "bkc194":"2024-03-27 10:00:00","bke001":"26","akf002":"心血管内科","akc264":"123456.78","ake309":"1800.00",
  "ake308":"12345.67","ake305":"23456.78","ake306":"5000.00","ake307":"134567.89","ake300":"88888.88",
  "yjze":"120000.00","aae011":"住院收费员","akc190":"JS2024030700000123456",
  "fygclist":[{"gclb":"34^床位费","gcze":12300},{"gclb":"11^西药","gcze":45678.9},{"gclb":"12^中成药","gcze":23456.7},
              {"gclb":"21^检查费","gcze":12345.6},{"gclb":"25^化验费","gcze":11111.1},{"gclb":"33^护理费","gcze":9999.9},
              {"gclb":"24^手术费","gcze":99999.99},{"gclb":"95^一次性医用耗材","gcze":33333.33}],
  "kc62list":[{"bka157":"23803^居民统筹","aae019":65432.1},{"bka157":"31101^大病","aae019":123456.78},
              {"bka157":"12101^医疗机构","aae019":1234.56},{"bka157":"51101^民政","aae019":2345.67},
              {"bka157":"61101^扶贫","aae019":3456.78},{"bka157":"41101^兜底","aae019":456.78}]})";

TEST_F(InvoiceRenderTest, LargeAmountsStayInTheirCells) {
    ASSERT_TRUE(FillOutpatientInvoice(report_, jsonOf(kLargeOutpatient), error_));
    // The visit number keeps the last eight digits of 2024030700123, and the balance is 99999.99 -
    // 12345.67 = 87654.32. printed also runs the box check, so a value too wide for its cell fails
    // even when its text is found.
    expectAll(printed(report_, "invoice_outpatient_large"),
              {"就诊号码:30700123", "一次性医用耗材", "12345.67", "123456.78", "111111.11", "87654.32",
               "合计(大写):壹拾贰万叁仟肆佰伍拾陆元柒角捌分", "￥123,456.78", "医保支付金额:98765.43"});

    // The other form starts from an empty report, so nothing of the outpatient invoice can show in
    // it.
    report_ = report::Report();
    ASSERT_TRUE(FillInpatientInvoice(report_, jsonOf(kLargeInpatient), error_));
    // The payment due is 134567.89 - 120000.00 = 14567.89, so the refund stays blank after its
    // label. The total has no thousands separator here, unlike on the outpatient form, which
    // prints "￥123,456.78".
    expectAll(printed(report_, "invoice_inpatient_large"),
              {"住院号:ZY2024030100123", "医保账号:440106199001011234", "99999.99", "居民统筹支出", "65432.10",
               "大病保险基金支出", "123456.78", "统筹支付:88888.88", "现金支付:134567.89", "￥134567.89",
               "预交金:120000.00", "应收:134567.89", "补交:14567.89", "退款:"});
}

}  // namespace
}  // namespace vusk::invoice
