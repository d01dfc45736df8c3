/*
 * Checks how settlement JSON becomes the variables and memo texts of the inpatient report. Each
 * test installs a template in the emulated system folder, fills a report from sample data with
 * some members replaced, and reads the values back by name. The shipped template serves the full
 * comparison; a small one with three fund views serves the cases where a view is renamed, left
 * alone, missing or of another kind. The failure tests also pin the order of the filling, because
 * a failed fill keeps what it had already set.
 */
#include "invoice/inpatient_invoice.h"

#include <gtest/gtest.h>

#include "invoice/fee_categories.h"
#include "invoice/invoice_fixtures.h"

namespace vusk::invoice {
namespace {

using namespace test;

// The three fund views with texts of their own, so a view left alone shows.
std::string fundTemplate(const std::string& memo26 = R"(<memo name="Memo26" left="0" top="5" width="9" height="5">T26</memo>)") {
    // memo26 is spliced in as a whole element: an empty string drops the view and a line element
    // changes its kind. RM_CBD and RM_JSJJLH are not in this template, and filling succeeds
    // without them, whereas a fund view the insurance type needs must exist.
    return R"(<report version="1"><page name="P" width="100" height="50"><band name="B" top="0" height="50">
      <memo name="Memo25" left="0" top="0" width="9" height="5">T25</memo>)" + memo26 + R"(
      <memo name="Memo27" left="0" top="10" width="9" height="5">T27</memo>
      <memo name="RM_Date" left="0" top="15" width="9" height="5"/>
    </band></page></report>)";
}

// Inpatient data with the given members replacing the sample's.
std::string dataWith(const std::string& members) {
    // Cuts the closing brace of the outer object, the last one in the text, and appends the
    // members. A replaced name then stands twice, and the tests rely on the later one winning.
    // members must not be empty, or a stray comma remains.
    std::string data = inpatientData();
    data.erase(data.rfind('}'));
    return data + "," + members + "}";
}

// report_ lives through all fills of one test. Where a value left by an earlier fill could pass
// for a result, the test assigns a fresh report first.
class InpatientInvoiceTest : public ::testing::Test {
protected:
    // Takes UTF-8 and converts it to GBK before parsing. error_ comes back in GBK, so it goes
    // through utf8() before it is compared.
    bool fill(const std::string& data) { return FillInpatientInvoice(report_, jsonOf(data), error_); }

    vusk::test::TempRoot root_;
    report::Report report_;
    std::string error_;
};

TEST_F(InpatientInvoiceTest, FillsEveryVariableAndView) {
    installTemplate(root_, "zrzyfp.rmf");
    ASSERT_TRUE(fill(inpatientData())) << utf8(error_);
    // Fee lines are matched by their whole text, not by the code: "11^西药" gives C_XYF 800.00,
    // while "11^西药费" falls to C_QT with 10.00. C_CWF adds two kinds of bed, 100 + 20.5 = 120.50.
    // C_ZYHM is akc191 because bkc190 is empty, and C_QF is 1200.5 - 1000 = 200.50.
    const std::pair<const char*, const char*> expected[] = {
        {"C_CWF", "120.50"}, {"C_SSF", "300.00"}, {"C_JSF", "0"}, {"C_CYF", "0"}, {"C_JCF", "0"}, {"C_TSCLF", "0"},
        {"C_YEF", "0"}, {"C_TREAT", "0"}, {"C_HYF", "300.00"}, {"C_QNF", "0"}, {"C_QT", "10.00"}, {"C_ZLF", "0"},
        {"C_SXF", "0"}, {"C_XYF", "800.00"}, {"C_FSF", "0"}, {"C_SYF", "0"}, {"C_ZYF", "0"}, {"C_HLF", "0"},
        {"C_ORGNAME", "市第一人民医院"}, {"C_INSUREANCE_NAME", "城镇职工基本医疗保险,普通住院"},
        {"C_YBZH", "YB440100123"}, {"C_RYXM", "李四"}, {"C_RYXB", "女"}, {"C_address", ""}, {"C_ZYHM", "Z123"},
        {"C_ZYRQ", "自2018-06-01至2018-06-05共4天"}, {"C_KSNAME", "内科"}, {"C_FYHJDX", "壹仟伍佰叁拾元伍角整"},
        {"C_FYHJ", "1530.5"}, {"C_QFE", "800"}, {"C_GFDZF", "500.00"}, {"C_YJYZF", "80.00"}, {"C_GWYBZ", "30.00"},
        {"C_JJXX", "医疗机构承担:12.30,其他基金:4.00"}, {"C_QZF", "20"}, {"C_GRZFXJ", "150.5"}, {"C_ZHZF", "100"},
        {"C_XJZF", "1200.5"}, {"C_TCZFXJ", "610"}, {"C_TOTAL_COSTSDX", "壹仟贰佰元伍角整"},
        {"C_TOTAL_COSTS", "1200.5"}, {"C_YJZE", "1000"}, {"C_FY", "1200.5"}, {"C_QF", "200.50"}, {"C_TK", ""},
        {"C_USER", "收费员乙"},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(variable(report_, name), value) << name;
    const std::pair<const char*, const char*> views[] = {
        {"RM_CBD", "440100"}, {"RM_Date", "2018-06-05"}, {"Memo25", "基本统筹"}, {"Memo26", "大额补助"},
        {"Memo27", "公务员补助"}, {"RM_JSJJLH", "JS20180605000456"},
    };
    for (const auto& [name, text] : views) EXPECT_EQ(memoText(report_, name), text) << name;
}

TEST_F(InpatientInvoiceTest, FundLinesFollowTheInsuranceType) {
    installTemplate(root_, "zrzyfp.rmf", fundTemplate());
    // One row for each fund code the types look for, with amounts that all differ, so a fund taken
    // from the wrong row shows. 8.125 also tests the rounding to two decimals, which gives 8.13.
    const std::string funds = R"("kc62list":[{"bka157":"23103^a","aae019":500},{"bka157":"23203^b","aae019":80},
        {"bka157":"23303^c","aae019":30},{"bka157":"23803^d","aae019":66.6},{"bka157":"23503^e","aae019":7},
        {"bka157":"23106^f","aae019":8.125}])";
    struct Case {
        const char* aae140;
        const char* memo25;
        const char* gfdzf;
        const char* memo26;
        const char* yjyzf;
        const char* memo27;
        const char* gwybz;
    };
    // The part of aae140 before "^" picks the fund rows. For 390, Memo25 takes 23803 (66.60) and
    // Memo26 finds no row, so its amount is 0.00 and not unset. Types that do not use a view leave
    // both its text and its variable alone.
    const Case cases[] = {
        {"310^职工", "基本统筹", "500.00", "大额补助", "80.00", "公务员补助", "30.00"},
        {"390^居民", "居民统筹支出", "66.60", "大病保险基金支出", "0.00", "T27", "(unset)"},  // no 31101 row
        {"340^离休", "离休支出", "7.00", "T26", "(unset)", "T27", "(unset)"},
        {"510^工伤", "工伤基金", "8.13", "T26", "(unset)", "T27", "(unset)"},
        {"320^其他", "T25", "800", "T26", "(unset)", "T27", "(unset)"},  // C_GFDZF keeps ake309
        {"310", "T25", "800", "T26", "(unset)", "T27", "(unset)"},       // no "^": no type code
        {"", "T25", "800", "T26", "(unset)", "T27", "(unset)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aae140);
        // Without a fresh report, the amounts set for type 310 would remain and hide the "(unset)"
        // of the types after it.
        report_ = report::Report();
        ASSERT_TRUE(fill(dataWith(std::string(R"("aae140":")") + c.aae140 + "\"," + funds))) << utf8(error_);
        EXPECT_EQ(memoText(report_, "Memo25"), c.memo25);
        EXPECT_EQ(variable(report_, "C_GFDZF"), c.gfdzf);
        EXPECT_EQ(memoText(report_, "Memo26"), c.memo26);
        EXPECT_EQ(variable(report_, "C_YJYZF"), c.yjyzf);
        EXPECT_EQ(memoText(report_, "Memo27"), c.memo27);
        EXPECT_EQ(variable(report_, "C_GWYBZ"), c.gwybz);
    }
    fill(dataWith(R"("aae140":"310","aka130":"x^住院")"));
    // Each name is the part after "^", or the whole text when there is none: "310" stays as it is
    // and "x^住院" gives "住院".
    EXPECT_EQ(variable(report_, "C_INSUREANCE_NAME"), "310,住院");
}

TEST_F(InpatientInvoiceTest, FeeTotalsPerCategory) {
    installTemplate(root_, "zrzyfp.rmf", fundTemplate());
    // An empty list is valid, unlike a missing one, and gives each category the plain "0".
    ASSERT_TRUE(fill(dataWith(R"("fygclist":[])")));
    for (int c = 0; c < kFeeCategoryCount; ++c)
        EXPECT_EQ(variable(report_, feeCategoryName(static_cast<FeeCategory>(c))), "0");

    ASSERT_TRUE(fill(dataWith(R"("fygclist":[{"gclb":"43^进口内置材料费","gcze":0.001},{"gclb":"91^其他费用","gcze":5},
        {"gclb":"12^中成药","gcze":3},{"gclb":"12^中成药","gcze":-3},{"gcze":2},7,{"gclb":"33^护理费"}])")));
    // The total is 0.001, which is not zero, so it is written with two decimals as "0.00"; only an
    // exact zero becomes "0".
    EXPECT_EQ(variable(report_, "C_TSCLF"), "0.00");
    EXPECT_EQ(variable(report_, "C_ZYF"), "0");   // sums to exactly 0
    EXPECT_EQ(variable(report_, "C_QT"), "7.00");  // 5, the row without gclb, the row that is no object
    EXPECT_EQ(variable(report_, "C_HLF"), "0");
}

TEST_F(InpatientInvoiceTest, PatientAndBalanceTexts) {
    installTemplate(root_, "zrzyfp.rmf", fundTemplate());
    struct Case {
        std::string members;
        const char* name;
        const char* value;
    };
    // The sex code is read alike as text or number, and other codes give "未知". For the balance,
    // 1000 paid against 1200.5 leaves C_QF 200.50 and an empty C_TK; equal amounts empty C_QF and
    // give C_TK "0.00". An amount that is no number counts as 0, so 1500 against "x" refunds
    // 1500.00, and the overflowing 1e999 is spelled out as zero.
    const Case cases[] = {
        {R"("aac004":"1")", "C_RYXB", "男"},
        {R"("aac004":"0")", "C_RYXB", "未知"},
        {R"("aac004":"")", "C_RYXB", "未知"},
        {R"("aac004":2)", "C_RYXB", "女"},
        {R"("bkc190":"B9","akc191":"Z123")", "C_ZYHM", "B9"},
        {R"("bkc190":null,"akc191":"Z123")", "C_ZYHM", "Z123"},
        {R"("bkc192":"2018-06-01","bkc194":"","bke001":4)", "C_ZYRQ", "自2018-06-01至共4天"},
        {R"("yjze":"1000","ake307":"1200.5")", "C_QF", "200.50"},
        {R"("yjze":"1000","ake307":"1200.5")", "C_TK", ""},
        {R"("yjze":"1000","ake307":"1000")", "C_QF", ""},
        {R"("yjze":"1000","ake307":"1000")", "C_TK", "0.00"},
        {R"("yjze":1500,"ake307":"x")", "C_TK", "1500.00"},
        {R"("ake307":"1e999")", "C_TOTAL_COSTSDX", "零元整"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        ASSERT_TRUE(fill(dataWith(c.members)));
        EXPECT_EQ(variable(report_, c.name), c.value);
    }
    // The first 10 characters, not bytes.
    ASSERT_TRUE(fill(dataWith(R"("ake010":"２０１８－０６－０５　上午")")));
    // Each of these wide characters takes two bytes in GBK, so the date needs 20 bytes; a cut at
    // 10 bytes would keep only "２０１８－".
    EXPECT_EQ(memoText(report_, "RM_Date"), "２０１８－０６－０５");
}

TEST_F(InpatientInvoiceTest, FailuresKeepWhatWasSetBefore) {
    installTemplate(root_, "zrzyfp.rmf", fundTemplate());
    // The fee list is checked before any category is set, so C_CWF stays unset although kc62list
    // is valid.
    EXPECT_FALSE(fill(R"({"fygclist":"none","kc62list":[]})"));
    EXPECT_EQ(utf8(error_), "发票信息缺少列表fygclist");
    EXPECT_EQ(variable(report_, "C_CWF"), "(unset)");

    // The other types read kc62list only for C_JJXX.
    EXPECT_FALSE(fill(R"({"fygclist":[],"akb021":"院","aae140":"320^x","kc62list":{}})"));
    EXPECT_EQ(utf8(error_), "发票信息缺少列表kc62list");
    EXPECT_EQ(variable(report_, "C_ORGNAME"), "院");
    // C_GFDZF is already set here, as empty text from the absent ake309, which shows that it comes
    // before the read of kc62list; C_QZF comes after it.
    EXPECT_EQ(variable(report_, "C_GFDZF"), "");
    EXPECT_EQ(variable(report_, "C_JJXX"), "(unset)");
    EXPECT_EQ(variable(report_, "C_QZF"), "(unset)");

    // Type 310 reads it for its first fund line, after naming the view.
    report_ = report::Report();
    EXPECT_FALSE(fill(R"({"fygclist":[],"aae140":"310^x"})"));
    EXPECT_EQ(utf8(error_), "发票信息缺少列表kc62list");
    EXPECT_EQ(memoText(report_, "Memo25"), "基本统筹");
    EXPECT_EQ(variable(report_, "C_GFDZF"), "");

    installTemplate(root_, "zrzyfp.rmf", fundTemplate(""));
    report_ = report::Report();
    // Type 390 finishes its first fund line before it looks for Memo26. Memo25 is therefore
    // renamed and C_GFDZF is 0.00 for want of a 23803 row, while C_YJYZF is never reached.
    EXPECT_FALSE(fill(dataWith(R"("aae140":"390^x")")));
    EXPECT_EQ(utf8(error_), "报表文件缺少对象Memo26");
    EXPECT_EQ(memoText(report_, "Memo25"), "居民统筹支出");
    EXPECT_EQ(variable(report_, "C_GFDZF"), "0.00");
    EXPECT_EQ(variable(report_, "C_YJYZF"), "(unset)");
    // A type that needs only Memo25 does not miss Memo26.
    EXPECT_TRUE(fill(dataWith(R"("aae140":"340^x")")));

    // A fund view of another kind is left alone and the filling goes on.
    installTemplate(root_, "zrzyfp.rmf",
                    fundTemplate(R"(<line name="Memo26" left="0" top="5" width="9" height="0"/>)"));
    report_ = report::Report();
    EXPECT_TRUE(fill(dataWith(R"("aae140":"390^x")")));
    EXPECT_EQ(memoText(report_, "Memo26"), "(no memo)");
    EXPECT_EQ(variable(report_, "C_YJYZF"), "0.00");

    // report_ has been filled from this template before, yet the fill fails: the file is loaded
    // anew on each call.
    std::filesystem::remove(root_.native("c/windows/system32/zrzyfp.rmf"));
    EXPECT_FALSE(fill(inpatientData()));
    EXPECT_EQ(utf8(error_), "不存在报表文件C:\\windows\\system32\\zrzyfp.rmf");
}

}  // namespace
}  // namespace vusk::invoice
