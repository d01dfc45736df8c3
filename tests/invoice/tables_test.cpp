/*
 * Covers the small conversions between a settlement answer and the printed invoice: reading
 * members as text or number, splitting "code^name" texts, assigning fees to totals, formatting
 * amounts, naming and listing funds, and taking the visit date. The code under test works on GBK,
 * so the UTF-8 literals go through gbk() or parsed() first. The fund tests build on the caret
 * rule, since a row's fund code is the part before its first "^". Missing or malformed input gives
 * an empty text, 0, the category C_QT or the current time instead of an error.
 */
#include <gtest/gtest.h>

#include "invoice/answer_members.h"
#include "invoice/fee_categories.h"
#include "invoice/funds.h"
#include "invoice/outpatient_invoice.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "report/report.h"
#include "support/clock_fixture.h"

namespace vusk::invoice {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// The literal must be valid JSON, because the result of parse is dereferenced without a check.
json::Value parsed(const char* utf8Json) { return *json::parse(gbk(utf8Json)); }

TEST(AnswerMembers, ReadTextsAndNumbersByTheConventions) {
    const json::Value data = parsed(R"({"s":"12.5","n":12.5,"i":7,"t":true,"f":false,"z":null,"o":{"a":1},
        "a":[1,"x"],"big":1e999,"bigText":"1e999","word":"abc","comma":"12,5","name":"张三","hex":"0x10","exp":"1.5e2"})");
    struct Case {
        const char* key;
        const char* text;
        double number;
    };
    // A number keeps its text as written, but one that overflows, like 1e999, counts as 0 and not
    // as infinity. Texts convert only as a whole decimal number: "12,5" gives 0, not 12, and
    // "0x10" gives 0, while "1.5e2" gives 150. The boolean true counts as 1.
    const Case cases[] = {
        {"s", "12.5", 12.5},  {"n", "12.5", 12.5},   {"i", "7", 7},           {"t", "true", 1},
        {"f", "false", 0},    {"z", "", 0},          {"o", R"({"a":1})", 0},  {"a", R"([1,"x"])", 0},
        {"big", "1e999", 0},  {"bigText", "1e999", 0}, {"word", "abc", 0},    {"comma", "12,5", 0},
        {"name", "张三", 0},  {"hex", "0x10", 0},    {"exp", "1.5e2", 150},   {"missing", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(memberText(data, c.key), gbk(c.text));
        EXPECT_EQ(memberNumber(data, c.key), c.number);
    }
    // A row that is no object has no members.
    EXPECT_EQ(memberText(json::Value(5), "gclb"), "");
    EXPECT_EQ(memberNumber(json::Value("5"), "gcze"), 0);
}

TEST(AnswerMembers, CaretPartSplitsAtTheFirstCaret) {
    struct Case {
        std::string text;
        std::string part0, part1;
    };
    // Without a caret the whole text is the name, part 1, and the code is empty. Later carets stay
    // in the name, so "310^职工^医保" gives "310" and "职工^医保".
    const Case cases[] = {
        {"11^西药", "11", "西药"},
        {"西药", "", "西药"},
        {"", "", ""},
        {"^", "", ""},
        {"310^职工^医保", "310", "职工^医保"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CaretPart(gbk(c.text.c_str()), 0), gbk(c.part0.c_str()));
        EXPECT_EQ(CaretPart(gbk(c.text.c_str()), 1), gbk(c.part1.c_str()));
    }
    // "\x81^" is one character: the first caret standing alone comes after it.
    EXPECT_EQ(CaretPart("\x81^^x", 0), "\x81^");
    // 0x5E, the caret, is also a valid GBK trail byte. A plain byte search would split one
    // position earlier, into "\x81" and "^x".
    EXPECT_EQ(CaretPart("\x81^^x", 1), "x");
}

TEST(FeeCategories, EveryFeeTextHasItsTotalAndNearMissesGoToOther) {
    struct Case {
        const char* gclb;
        FeeCategory category;
    };
    // The total cannot be derived from the leading digit of the code: 43 goes to C_TSCLF, 44 to
    // C_JCF and 45 to C_YEF. Code and name must both match, so a known code with a changed name
    // falls to C_QT, which is also the listed total of "91^其他费用".
    const Case cases[] = {
        {"11^西药", C_XYF},           {"12^中成药", C_ZYF},         {"13^中药饮片", C_CYF},
        {"14^民族用药", C_CYF},       {"15^医院制剂", C_CYF},       {"21^检查费", C_JCF},
        {"22^特殊检查费", C_JCF},     {"27^诊察费", C_JCF},         {"44^产前检查费", C_JCF},
        {"92^挂号费", C_JCF},         {"23^输氧费", C_SYF},         {"24^手术费", C_SSF},
        {"42^麻醉费", C_SSF},         {"25^化验费", C_HYF},         {"26^输血费", C_SXF},
        {"31^治疗费", C_TREAT},       {"32^特殊治疗费", C_TREAT},   {"33^护理费", C_HLF},
        {"41^医疗服务费", C_HLF},     {"34^床位费", C_CWF},         {"35^急救床费", C_CWF},
        {"43^进口内置材料费", C_TSCLF}, {"93^国产内置材料", C_TSCLF}, {"94^材料费", C_TSCLF},
        {"95^一次性医用耗材", C_TSCLF}, {"45^新生儿费", C_YEF},       {"91^其他费用", C_QT},
        // Near misses: the whole text must match byte for byte.
        {"11^西药费", C_QT}, {"西药", C_QT}, {"11", C_QT}, {"11^", C_QT}, {" 11^西药", C_QT},
        {"11^西药 ", C_QT},  {"34^床位", C_QT}, {"", C_QT},
    };
    for (const Case& c : cases) EXPECT_EQ(feeCategoryOf(gbk(c.gclb)), c.category) << c.gclb;
}

TEST(FeeCategories, AmountTextIsZeroOnlyForExactlyZero) {
    EXPECT_EQ(AmountText(0), "0");
    // Negative zero compares equal to zero, so it prints as "0" and not as "-0.00".
    EXPECT_EQ(AmountText(-0.0), "0");
    // Not exactly zero, so it is formatted with two decimals even though they round to nothing.
    EXPECT_EQ(AmountText(0.001), "0.00");
    EXPECT_EQ(AmountText(120.5), "120.50");
    // 0.125 is exact in binary and therefore a true tie. It rounds away from zero; rounding half
    // to even would give "0.12".
    EXPECT_EQ(AmountText(0.125), "0.13");
    EXPECT_EQ(AmountText(-3), "-3.00");
}

TEST(Funds, NamesOfTheSixteenCodes) {
    const std::pair<const char*, const char*> names[] = {
        {"11101", "个人现金"},   {"12101", "医疗机构承担"}, {"23102", "账户支出"},   {"23103", "基本统筹"},
        {"23104", "药品加成"},   {"23105", "生育基金"},     {"23106", "工伤基金"},   {"23203", "大额补助"},
        {"23303", "公务员补助"}, {"23503", "离休支出"},     {"23803", "居民统筹支出"}, {"31101", "大病保险基金支出"},
        {"32101", "大病保险财政补助"}, {"51101", "民政救助"}, {"61101", "扶贫保"},   {"41101", "政府兜底"},
    };
    // The fallback "x" must not appear: a known code has its own name whatever the row says.
    for (const auto& [code, name] : names) EXPECT_EQ(FundName(code, "x"), gbk(name)) << code;
    EXPECT_EQ(FundName("99999", gbk("其他基金")), gbk("其他基金"));
    EXPECT_EQ(FundName("", ""), "");
    // A leading piece of known codes is no match and takes the fallback.
    EXPECT_EQ(FundName("2310", "d"), "d");
}

TEST(Funds, AmountOfTheFirstRowOfTheFund) {
    const json::Value rows = parsed(R"([{"bka157":"23103^基本","aae019":500},{"bka157":"23103^again","aae019":1},
        {"bka157":"23203","aae019":80},{"bka157":"31101^x","aae019":"12.5"},7,{"aae019":3}])");
    // Two rows carry 23103. The first one wins; the amounts are not added up to 501.
    EXPECT_EQ(FundAmount("23103", rows), 500);
    // An amount given as text is converted like a number.
    EXPECT_EQ(FundAmount("31101", rows), 12.5);
    EXPECT_EQ(FundAmount("23203", rows), 0);  // no "^": its code is empty
    // A fund without a row gives 0, the same as a fund whose amount is zero.
    EXPECT_EQ(FundAmount("23803", rows), 0);
}

TEST(Funds, FundInfoListsTheFundsWithoutLinesOfTheirOwn) {
    struct Case {
        const char* rows;
        const char* text;
    };
    // Each listed row becomes "name:amount" with two decimals, joined by commas, and repeated
    // codes are not merged. FundName supplies the name: 12101 prints its fixed name although the
    // row says 医院, while the unknown 99999 keeps the row's own. Rows of 23103, 23203 and 23303 are
    // left out.
    const Case cases[] = {
        {R"([])", ""},
        {R"([{"bka157":"12101^医院","aae019":12.3},{"bka157":"99999^其他基金","aae019":4}])",
         "医疗机构承担:12.30,其他基金:4.00"},
        {R"([{"bka157":"23103^基本统筹","aae019":500},{"bka157":"23203^x","aae019":80},{"bka157":"23303^y","aae019":30}])", ""},
        // Codes found inside the exclusion text are skipped, as a piece of it.
        {R"([{"bka157":"2310^a","aae019":1},{"bka157":"101^b","aae019":2},{"bka157":"13101^c","aae019":3},{"bka157":"51101^d","aae019":4}])",
         "民政救助:4.00"},
        {R"([{"bka157":"基金","aae019":5.5}])", "基金:5.50"},  // no "^": empty code, kept
        {R"([{"bka157":"12101^a","aae019":1},{"bka157":"12101^b","aae019":2}])", "医疗机构承担:1.00,医疗机构承担:2.00"},
        {R"([{"bka157":"88888^x"},5])", "x:0.00,:0.00"},  // missing members read as empty and 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        report::Report report;
        FillFundInfo(report, parsed(c.rows));
        // The variable is set even when no fund is listed; it then holds an empty text.
        ASSERT_NE(report.findVariable("C_JJXX"), nullptr);
        EXPECT_EQ(std::get<std::string>(report.findVariable("C_JJXX")->value), gbk(c.text));
    }
}

TEST(OutpatientDate, TakesYearMonthAndDayByPosition) {
    // With the clock fixed, the fallback inside visitDate equals the time read once on the next
    // line.
    test::FixedClock clock(test::localTimePoint(2024, 3, 7, 9, 30));
    const platform::TDateTime now = platform::nowDateTime();
    struct Case {
        const char* ake010;
        platform::TDateTime date;
    };
    // Year, month and day are taken from character positions 0, 5 and 8, and the separators are
    // not checked, so slashes work too. "20180605" has "60" where the month belongs and falls back
    // to now, as does "2018-6-5" with "6-". 2018-02-30 has the right shape but is no calendar
    // date. A valid date loses its time of day.
    const Case cases[] = {
        {"2018-06-05 10:20:30", platform::encodeDate(2018, 6, 5)},
        {"2018-06-05", platform::encodeDate(2018, 6, 5)},
        {"2018/06/05", platform::encodeDate(2018, 6, 5)},
        {"20180605", now},
        {"", now},
        {"2018-02-30", now},
        {"2018-6-5", now},
        {"2018-06-0", now},
        {"abcd-ef-gh", now},
    };
    for (const Case& c : cases) EXPECT_EQ(visitDate(c.ake010), c.date) << c.ake010;
}

}  // namespace
}  // namespace vusk::invoice
