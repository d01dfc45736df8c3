/*
 * Checks how settlement JSON becomes the variables and views of the outpatient report. Each test
 * installs a template in the emulated system folder, fills a report through the fixture and reads
 * the results back by name. The shipped template serves the full comparison, and a small one shows
 * what stays untouched when rows, amounts or memos are missing. The filling reads its members
 * first, then loads the template, and sets values only after both succeed.
 */
#include "invoice/outpatient_invoice.h"

#include <gtest/gtest.h>

#include "invoice/invoice_fixtures.h"
#include "support/clock_fixture.h"

namespace vusk::invoice {
namespace {

using namespace test;

// Views named by the filler, as the template may hold them: rd_pid as a line here.
constexpr char kSmallTemplate[] = R"(<report version="1"><dictionary><variable name="fymc2">无</variable></dictionary>
  <page name="P" width="100" height="50"><band name="B" top="0" height="50">
    <memo name="RD_INSURANCE" left="0" top="0" width="50" height="5">原文</memo>
    <line name="rd_pid" left="0" top="10" width="50" height="0"/>
  </band></page></report>)";

// report_ is not renewed between the fills of one test, so a check after a second fill relies on
// that fill writing the variable again.
class OutpatientInvoiceTest : public ::testing::Test {
protected:
    bool fill(const std::string& data) { return FillOutpatientInvoice(report_, jsonOf(data), error_); }

    vusk::test::TempRoot root_;
    report::Report report_;
    std::string error_;
};

TEST_F(OutpatientInvoiceTest, FillsEveryVariableAndView) {
    installTemplate(root_, "zrmzfp.rmf");
    ASSERT_TRUE(fill(outpatientData())) << utf8(error_);
    // A fee name is the part after "^", or the whole text when there is none, as in the fourth
    // row. The sample has six rows but only four are taken. zhye is akc087 less ake306, 300 - 80 =
    // 220.
    const std::pair<const char*, const char*> expected[] = {
        {"jzhm", "00012345"}, {"hzxm", "张三"},     {"jzrq", "2018-06-05"}, {"fymc1", "西药"},   {"fyje1", "120"},
        {"fymc2", "检查费"},  {"fyje2", "60.5"},    {"fymc3", "化验费"},    {"fyje3", "30"},     {"fymc4", "西药"},
        {"fyje4", "10"},      {"hjje", "236.5"},    {"zhsfje", "80"},       {"xjzhsfje", "156.5"}, {"sub", "sub"},
        {"xh", "456789"},     {"sfy_sub", "收费员甲"}, {"dx", "贰佰叁拾陆元伍角整"}, {"yymc", "市第一人民医院"},
        {"zhye", "220"},      {"fymc5", "(unset)"}, {"fyje5", "(unset)"},   // rows past the fourth are ignored
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(variable(report_, name), value) << name;
    EXPECT_EQ(memoText(report_, "rd_pid"), "结算流水号:JS20180605000123");
    EXPECT_EQ(memoText(report_, "RD_INSURANCE"), "医保支付金额:12.50");
    // The error text names the template even when it loaded.
    EXPECT_EQ(utf8(error_), "不存在报表文件C:\\windows\\system32\\zrmzfp.rmf");
}

TEST_F(OutpatientInvoiceTest, PaddedNumbersKeepTheirLastBytes) {
    installTemplate(root_, "zrmzfp.rmf", kSmallTemplate);
    struct Case {
        const char* akc191;
        const char* aae072;
        const char* jzhm;
        const char* xh;
    };
    // Numbers are padded with zeros or cut from the left, jzhm to 8 bytes and xh to 6, counted in
    // GBK where 张 takes two. "12345678张" is 10 bytes and keeps "345678张". "张1234567" is 9 bytes,
    // so the cut falls inside 张; its second half is dropped and seven digits remain, with no zero
    // put in its place.
    const Case cases[] = {
        {"12345", "123456789", "00012345", "456789"},
        {"", "", "00000000", "000000"},
        {"1234567890", "12", "34567890", "000012"},
        {"12345678张", "1234张", "345678张", "1234张"},
        {"张1234567", "张12345", "1234567", "12345"},  // a split character is left out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.akc191);
        // The values go into the JSON unescaped, so a case must not hold quotes or backslashes.
        ASSERT_TRUE(fill(std::string(R"({"fygclist":[],"akc191":")") + c.akc191 + R"(","aae072":")" + c.aae072 + "\"}"));
        EXPECT_EQ(variable(report_, "jzhm"), c.jzhm);
        EXPECT_EQ(variable(report_, "xh"), c.xh);
    }
}

TEST_F(OutpatientInvoiceTest, MissingRowsAndZeroAmountsLeaveTheTemplateAsItIs) {
    installTemplate(root_, "zrmzfp.rmf", kSmallTemplate);
    // The visit date falls back to today when ake010 cannot be read, so the clock is fixed before
    // the fill to make that date predictable.
    vusk::test::FixedClock clock(vusk::test::localTimePoint(2024, 3, 7, 9, 30));
    // "20180605" has no dashes, so the year, month and day are not where they are looked for. The
    // amount "x" counts as 0, the absent akc264 is spelled out as zero, and an ake300 of 0 leaves
    // the insurance memo as the template has it.
    ASSERT_TRUE(fill(R"({"ake010":"20180605","akc087":50,"ake306":80,"ake300":0,
                         "fygclist":[{"gclb":"西药","gcze":"x"}]})"));
    EXPECT_EQ(variable(report_, "fymc1"), "西药");
    EXPECT_EQ(variable(report_, "fyje1"), "0");
    EXPECT_EQ(variable(report_, "fymc2"), "无");      // the dictionary's own value
    EXPECT_EQ(variable(report_, "fyje2"), "(unset)");
    EXPECT_EQ(variable(report_, "jzrq"), "2024-03-07");  // not a date at those places: today
    EXPECT_EQ(variable(report_, "zhye"), "0");           // 50 - 80 is negative
    EXPECT_EQ(variable(report_, "dx"), "零元整");
    EXPECT_EQ(memoText(report_, "RD_INSURANCE"), "原文");
    EXPECT_EQ(memoText(report_, "rd_pid"), "(no memo)");  // a line keeps being a line
}

TEST_F(OutpatientInvoiceTest, FailsWithoutFeeLinesOrTemplate) {
    installTemplate(root_, "zrmzfp.rmf", kSmallTemplate);
    // The list may be absent, an object, or text that looks like an array; only a real array is
    // accepted, and all three give the same error.
    for (const char* data : {R"({"akc191":"1"})", R"({"akc191":"1","fygclist":{"gclb":"x"}})",
                             R"({"akc191":"1","fygclist":"[]"})"}) {
        SCOPED_TRACE(data);
        EXPECT_FALSE(fill(data));
        EXPECT_EQ(utf8(error_), "发票信息缺少列表fygclist");
        EXPECT_EQ(variable(report_, "jzhm"), "(unset)");  // the members are read before anything is set
    }

    // The data is complete here, so the failure comes from the template alone. XML that cannot be
    // parsed gives the same text as a missing file, and the message does not tell the two apart.
    installTemplate(root_, "zrmzfp.rmf", "<report version=\"1\">broken");
    EXPECT_FALSE(fill(outpatientData()));
    EXPECT_EQ(utf8(error_), "不存在报表文件C:\\windows\\system32\\zrmzfp.rmf");

    std::filesystem::remove(root_.native("c/windows/system32/zrmzfp.rmf"));
    EXPECT_FALSE(fill(outpatientData()));
    EXPECT_EQ(utf8(error_), "不存在报表文件C:\\windows\\system32\\zrmzfp.rmf");
}

}  // namespace
}  // namespace vusk::invoice
