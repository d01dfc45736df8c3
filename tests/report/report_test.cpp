/*
 * Checks how a Report turns its template and variables into a PreparedReport, without any
 * renderer. A template is loaded from XML, variables and memo texts are set, and prepare() works
 * out the final texts, boxes and lines. The report can be changed and prepared again, which
 * several tests use to compare results. Templates are UTF-8, while the values set and the texts
 * that come out are GBK.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/size_limits.h"

namespace vusk::report {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// One page of 100 x 50 mm; the band starts 10 mm down.
Report reportOf(const std::string& views, const std::string& dictionary = "",
                const std::string& rootAttributes = "") {
    Report report;
    // The arguments are pasted in as raw XML, so callers have to escape special characters
    // themselves, as in "a&amp;b".
    report.loadFromText(R"(<report version="1" )" + rootAttributes + "><dictionary>" + dictionary +
                        R"(</dictionary><page name="P" width="100" height="50"><band name="Band" top="10" height="40">)" +
                        views + "</band></page></report>");
    return report;
}

// Memos made here share one box unless the attributes say otherwise, so tests with several of them
// tell them apart by their order on the page.
std::string memo(const std::string& name, const std::string& text, const std::string& attributes = "") {
    return "<memo name=\"" + name + R"(" left="1" top="2" width="30" height="5" )" + attributes + ">" + text + "</memo>";
}

// The text printed for the first memo of the first page.
std::string printed(const Report& report) {
    const PreparedReport prepared = report.prepare();
    // "(none)" marks a page without placed texts, which is not the same as a placed text that is
    // empty.
    return prepared.pages.at(0).texts.empty() ? std::string("(none)") : prepared.pages[0].texts[0].text;
}

TEST(Report, VariablesInTemplateTextsBecomeTheirValues) {
    struct Case {
        std::string text;  // UTF-8
        std::string printed;
    };
    // Only brackets around a name are replaced. "[a b]" has a blank inside, "[]" holds nothing and
    // "[x [ ]" never closes its first name, so they stay. The value of hzxm is itself "[x]" and
    // appears twice as it is, which shows that inserted text is not searched again.
    const Case cases[] = {
        {"金额:[hjje]", "金额:12.50"},
        {"[HJJE]", "12.50"},               // names match without regard to case
        {"[unknown]x", "x"},               // an unknown name prints nothing
        {"[a b] [] [x [ ]", "[a b] [] [x [ ]"},  // any other "[" stands
        {"[hzxm][hzxm]", "[x][x]"},        // values are never scanned
        {"[jzrq]", "2018-06-05"},
        {"[name]", "无"},                  // the dictionary's own value
        {"[n_1]", "7"},
        {"a&amp;b", "a&b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Report report = reportOf(memo("M", c.text, R"(format="0.00")"), R"(<variable name="name">无</variable>)");
        report.setValueVariable("hjje", 12.5);
        report.setTextVariable("hzxm", "[x]");
        // A date without a pattern of its own prints as year, month and day with hyphens.
        report.setValueVariable("jzrq", ReportDate{platform::encodeDate(2018, 6, 5)});
        report.setTextVariable("n_1", "7");
        EXPECT_EQ(printed(report), gbk(c.text.empty() ? "" : c.printed.c_str()));
    }
}

TEST(Report, ADoubleByteCharacterEndingInABracketIsNoVariable) {
    // "\x81\x5B" ends in "[" and "\x81\x5D" in "]": neither opens nor closes a name.
    Report report = reportOf(memo("M", ""));
    report.findObject("M")->memo()->lines = {"\x81\x5Bhjje]", "[hjje\x81\x5D"};
    // Turned off so that the lines are searched for variables. Text set by setText is printed as
    // it stands, and with such text this check would prove nothing.
    report.findObject("M")->memo()->literal = false;
    // hjje has a value, so a bracket wrongly seen in a trail byte would show up as a number in the
    // output.
    report.setValueVariable("hjje", 1);
    EXPECT_EQ(printed(report), "\x81\x5Bhjje]\n[hjje\x81\x5D");
}

TEST(Report, NumbersAndDatesFollowTheirMemosPatterns) {
    // The texts come out in template order, so index 0 is memo A and index 5 is memo F.
    Report report = reportOf(memo("A", "[v]", R"(format="#,##0.00")") + memo("B", "[v]", R"(format="")") +
                             memo("C", "[d]") + memo("D", "[d]", R"(date-format="yyyy年mm月dd日")") +
                             memo("E", "[v]", R"(format="0.00")") + memo("F", "[v]"));
    report.setValueVariable("v", 1234.125);
    report.setValueVariable("d", ReportDate{platform::encodeDate(2018, 6, 5)});
    const PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pages[0].texts.size(), 6u);
    EXPECT_EQ(prepared.pages[0].texts[0].text, "1,234.13");
    EXPECT_EQ(prepared.pages[0].texts[1].text, "1234.125");  // an empty format: 15 significant digits
    EXPECT_EQ(prepared.pages[0].texts[2].text, "2018-06-05");
    EXPECT_EQ(prepared.pages[0].texts[3].text, gbk("2018年06月05日"));
    EXPECT_EQ(prepared.pages[0].texts[5].text, "1234.13");  // no format: "0.00"
    // A variable set again keeps one entry and takes the new value and kind.
    report.setTextVariable("V", "text");
    // Memo E has a number format, but v is now a text and is printed without it.
    EXPECT_EQ(report.prepare().pages[0].texts[4].text, "text");
    // The entry keeps the spelling of its first setting, "v", although it was set again as "V".
    EXPECT_EQ(report.findVariable("v")->name, "v");
}

TEST(Report, SetTextReplacesTheWholeTextAndIsPrintedAsItStands) {
    Report report = reportOf(memo("Memo1", "old [v]"));
    MemoView* view = report.findObject("MEMO1")->memo();
    ASSERT_NE(view, nullptr);
    // CR LF, a single CR and a single LF each end a line, which makes four lines here.
    view->setText(gbk("结算流水号:[v]\r\nB\rC\nD"));
    EXPECT_EQ(view->lines, (std::vector<std::string>{gbk("结算流水号:[v]"), "B", "C", "D"}));
    report.setTextVariable("v", "x");
    // v has a value by now, yet "[v]" stays. The lines are joined by LF, whatever ended them
    // before.
    EXPECT_EQ(printed(report), gbk("结算流水号:[v]\nB\nC\nD"));
    view->setText("");
    EXPECT_EQ(printed(report), "(none)");  // an empty memo places no text
}

TEST(Report, PreparePlacesViewsFromThePaperCorner) {
    Report report = reportOf(memo("M", "x", R"(frame="top,right" pen="0.5" size="12" bold="true" align="center")") +
                                 R"(<line name="L" left="5" top="6" width="20" height="0" pen="0.3"/>)",
                             "", R"(copies="3" offset-left="2" offset-top="-1")");
    const PreparedReport prepared = report.prepare();
    EXPECT_EQ(prepared.copies, 3);
    ASSERT_EQ(prepared.pages.size(), 1u);
    const PreparedPage& page = prepared.pages[0];
    EXPECT_EQ(page.width, 100);
    EXPECT_EQ(page.height, 50);
    ASSERT_EQ(page.texts.size(), 1u);
    const Box& box = page.texts[0].box;  // left 1 + 2; band 10 + top 2 - 1
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 11);
    EXPECT_EQ(box.width, 30);
    EXPECT_EQ(box.height, 5);
    EXPECT_EQ(page.texts[0].style.size, 12);
    EXPECT_TRUE(page.texts[0].style.bold);
    EXPECT_EQ(page.texts[0].style.align, HAlign::Center);
    // Lines follow the order of the views, so the memo's frame sides come before the separate
    // line.
    ASSERT_EQ(page.lines.size(), 3u);  // two frame sides and the line
    auto expectLine = [](const PlacedLine& l, double x1, double y1, double x2, double y2, double pen) {
        EXPECT_EQ(l.x1, x1);
        EXPECT_EQ(l.y1, y1);
        EXPECT_EQ(l.x2, x2);
        EXPECT_EQ(l.y2, y2);
        EXPECT_EQ(l.pen, pen);
    };
    // The offsets have already moved the box: its right edge is 3 + 30 = 33 and its lower edge 11
    // + 5 = 16.
    expectLine(page.lines[0], 3, 11, 33, 11, 0.5);   // top
    expectLine(page.lines[1], 33, 11, 33, 16, 0.5);  // right
    // The line takes the same offsets: left 5 + 2 = 7, top 10 + 6 - 1 = 15, right end 7 + 20 = 27.
    // It keeps its own pen of 0.3.
    expectLine(page.lines[2], 7, 15, 27, 15, 0.3);
}

TEST(Report, FindObjectSearchesEveryPageButOnlyViews) {
    Report report;
    report.loadFromText(R"(<report version="1">
      <page name="P1" width="10" height="10"><band name="B1" top="0" height="1"/></page>
      <page name="P2" width="10" height="10"><band name="B2" top="0" height="1">
        <line name="rd_pid" left="0" top="0" width="1" height="0"/></band></page></report>)");
    ASSERT_NE(report.findObject("RD_PID"), nullptr);
    // A line is found by name as well, but its memo() is null, so callers have to test the result
    // before they set a text.
    EXPECT_EQ(report.findObject("rd_pid")->memo(), nullptr);
    EXPECT_EQ(report.findObject("B2"), nullptr);
    EXPECT_EQ(report.findObject("P1"), nullptr);
    // The first page has no views and is still prepared.
    EXPECT_EQ(report.prepare().pages.size(), 2u);
}

TEST(Report, AMemoPrintsAtMostItsLimit) {
    Report report = reportOf(memo("M", "[v][v]") + memo("N", ""));
    // The value is one byte longer than the limit, as its last character takes two bytes. That
    // character is dropped whole, and the text ends there: the second "[v]" adds nothing, although
    // one byte would still be free.
    report.setTextVariable("v", std::string(limits::kReportMemoTextBytes - 1, 'a') + gbk("张"));
    report.findObject("N")->memo()->setText(std::string(limits::kReportMemoTextBytes + 5, 'b'));
    const PreparedReport prepared = report.prepare();
    EXPECT_EQ(prepared.pages[0].texts[0].text, std::string(limits::kReportMemoTextBytes - 1, 'a'));  // 张 would pass the limit
    // Text from setText is held to the same limit: five bytes too many are cut off.
    EXPECT_EQ(prepared.pages[0].texts[1].text.size(), limits::kReportMemoTextBytes);
}

}  // namespace
}  // namespace vusk::report
