#include "report/template_reader.h"

#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/size_limits.h"
#include "report/report.h"
#include "support/temp_root.h"

namespace vusk::report {
namespace {

// The literals here are UTF-8 but the model holds GBK, so expected Chinese text goes through this
// before a comparison; ASCII such as "SimHei" is the same in both and is compared as it stands.
std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// A report around one band's views.
std::string withViews(const std::string& views, const std::string& rootAttributes = R"(version="1")") {
    // The views go straight into the band, so stray text lands directly inside that element.
    // rootAttributes replaces the default instead of adding to it: a case about copies must repeat
    // version="1", and an empty string gives a root without a version.
    return "<report " + rootAttributes + R"(><page name="P" width="100" height="50"><band name="B" top="0" height="50">)" +
           views + "</band></page></report>";
}

TEST(TemplateReader, ReadsEveryElementAndAttribute) {
    const ReportTemplate t = parseTemplate(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" copies="2" offset-left="-1.5" offset-top="3">
  <dictionary><variable name="fymc2">无</variable><variable name="empty"/></dictionary>
  <page name="Page1" width="241" height="93">
    <band name="Band1" top="10" height="83">
      <memo name="M1" left="10" top="5" width="60" height="5" font="SimHei" size="12" bold="true" italic="true"
            align="right" valign="bottom" wrap="false" frame="left,bottom" pen="0.5" format="#,##0.00"
            date-format="yyyy年mm月dd日">金额:[hjje]
第二行</memo>
      <line name="L1" left="0" top="20" width="200" height="0"/>
    </band>
  </page>
</report>)");
    EXPECT_EQ(t.copies, 2);
    EXPECT_EQ(t.offsetLeft, -1.5);
    EXPECT_EQ(t.offsetTop, 3);
    ASSERT_EQ(t.dictionary.size(), 2u);
    EXPECT_EQ(t.dictionary[0].name, "fymc2");
    // std::get throws if the variant holds another type, so this also checks that the value is
    // loaded as a string. The self-closed variable yields an empty string, not a missing entry.
    EXPECT_EQ(std::get<std::string>(t.dictionary[0].value), gbk("无"));
    EXPECT_EQ(std::get<std::string>(t.dictionary[1].value), "");
    ASSERT_EQ(t.pages.size(), 1u);
    const Page& page = t.pages[0];
    EXPECT_EQ(page.width, 241);
    EXPECT_EQ(page.height, 93);
    ASSERT_EQ(page.bands.size(), 1u);
    EXPECT_EQ(page.bands[0].top, 10);
    ASSERT_EQ(page.bands[0].views.size(), 2u);
    const View& m1 = page.bands[0].views[0];
    ASSERT_NE(m1.memo(), nullptr);
    const MemoView& memo = *m1.memo();
    EXPECT_EQ(m1.box.left, 10);
    EXPECT_EQ(m1.box.width, 60);
    EXPECT_EQ(memo.style.font, "SimHei");
    EXPECT_EQ(memo.style.size, 12);
    EXPECT_TRUE(memo.style.bold);
    EXPECT_TRUE(memo.style.italic);
    EXPECT_EQ(memo.style.align, HAlign::Right);
    EXPECT_EQ(memo.style.valign, VAlign::Bottom);
    EXPECT_FALSE(memo.style.wrap);
    EXPECT_EQ(memo.frame, FrameLeft | FrameBottom);
    EXPECT_EQ(memo.framePen, 0.5);
    EXPECT_EQ(memo.format, "#,##0.00");
    EXPECT_EQ(memo.dateFormat, gbk("yyyy年mm月dd日"));
    // The line break inside the element splits the text into two entries, without the break
    // itself, and the [hjje] reference stays unexpanded at this stage.
    EXPECT_EQ(memo.lines, (std::vector<std::string>{gbk("金额:[hjje]"), gbk("第二行")}));
    EXPECT_FALSE(memo.literal);
    const auto& line = std::get<LineView>(page.bands[0].views[1].content);
    // The line element above sets no pen, so 0.2 is the default.
    EXPECT_EQ(line.pen, 0.2);
}

TEST(TemplateReader, OptionalAttributesTakeTheirDefaults) {
    const ReportTemplate t = parseTemplate(withViews(R"(<memo name="M" left="1" top="2" width="3" height="4"/>)"));
    EXPECT_EQ(t.copies, 1);
    const MemoView& memo = *t.pages[0].bands[0].views[0].memo();
    EXPECT_EQ(memo.style.font, "SimSun");
    EXPECT_EQ(memo.style.size, 9);
    EXPECT_FALSE(memo.style.bold);
    EXPECT_EQ(memo.style.align, HAlign::Left);
    EXPECT_EQ(memo.style.valign, VAlign::Top);
    EXPECT_TRUE(memo.style.wrap);
    EXPECT_EQ(memo.frame, 0u);
    EXPECT_EQ(memo.format, "0.00");
    EXPECT_EQ(memo.dateFormat, "");
    EXPECT_TRUE(memo.lines.empty());
    // Written empty, the format means 15 significant digits.
    const ReportTemplate general =
        parseTemplate(withViews(R"(<memo name="M" left="1" top="2" width="3" height="4" format=""/>)"));
    // The empty string must survive as written and not fall back to the "0.00" default checked
    // above.
    EXPECT_EQ(general.pages[0].bands[0].views[0].memo()->format, "");
}

TEST(TemplateReader, RefusesWhatTheFormatDoesNotHold) {
    const std::string memo = R"(<memo name="M" left="1" top="2" width="3" height="4")";
    struct Case {
        std::string text;
        // Matched as a substring, so a case fails if its template is refused for some other
        // reason.
        const char* reason;  // a piece of the error text
    };
    // The binary row passes the length 7 because a plain C string would end at its first zero
    // byte, after 5. Names clash without regard to case ("m" after "M", "A" after "a"), and a view
    // may not reuse its band's name. A number must fill the whole value, so " 1" and "1mm" are
    // refused like "nan" and "inf", while 2001 is refused for exceeding the range of 0 to 2000.
    const Case cases[] = {
        {"", "not well-formed"},
        {"<report version=\"1\">", "not well-formed"},
        {std::string("RMF\x01\x02\x00\x00", 7), "not well-formed"},  // a binary template
        {"<?xml version=\"1.0\" encoding=\"GBK\"?>" + withViews(""), "encoding"},
        {R"(<form version="1"/>)", "not <report>"},
        {withViews("", R"(version="2")"), "version"},
        {withViews("", ""), "version"},
        {withViews("", R"(version="1" colour="red")"), "no attribute \"colour\""},
        {R"(<report version="1"/>)", "no <page>"},
        {R"(<report version="1"><dictionary/><dictionary/><page name="P" width="1" height="1"/></report>)",
         "second <dictionary>"},
        {R"(<report version="1"><page name="P" width="1" height="1"><table/></page></report>)", "unknown element <table>"},
        {withViews("<picture/>"), "unknown element <picture>"},
        {withViews("stray"), "text inside <band>"},
        {withViews(memo + "><b>x</b></memo>"), "<b> inside <memo>"},
        {withViews(R"(<memo left="1" top="2" width="3" height="4"/>)"), "has no name"},
        {withViews(R"(<memo name="" left="1" top="2" width="3" height="4"/>)"), "has no name"},
        {withViews(R"(<memo name="M" top="2" width="3" height="4"/>)"), "lacks \"left\""},
        {withViews(memo + "/>" + R"(<line name="m" left="1" top="2" width="3" height="4"/>)"), "\"m\" is taken"},
        {withViews(R"(<memo name="B" left="1" top="2" width="3" height="4"/>)"), "\"B\" is taken"},  // the band's name
        {R"(<report version="1"><dictionary><variable name="a"/><variable name="A"/></dictionary><page name="P" width="1" height="1"/></report>)",
         "\"A\" is taken"},
        {withViews(R"(<memo name="M" left="nan" top="2" width="3" height="4"/>)"), "not a number"},
        {withViews(R"(<memo name="M" left="inf" top="2" width="3" height="4"/>)"), "not a number"},
        {withViews(R"(<memo name="M" left="2001" top="2" width="3" height="4"/>)"), "not a number from 0 to 2000"},
        {withViews(R"(<memo name="M" left="-1" top="2" width="3" height="4"/>)"), "not a number"},
        {withViews(R"(<memo name="M" left=" 1" top="2" width="3" height="4"/>)"), "not a number"},
        {withViews(R"(<memo name="M" left="1mm" top="2" width="3" height="4"/>)"), "not a number"},
        {withViews(memo + R"( size="0.5"/>)"), "\"size\""},
        {withViews(memo + R"( size="201"/>)"), "\"size\""},
        {withViews("", R"(version="1" copies="0")"), "\"copies\""},
        {withViews("", R"(version="1" copies="100")"), "\"copies\""},
        {withViews("", R"(version="1" copies="1.5")"), "no whole number"},
        {withViews("", R"(version="1" offset-left="50.5")"), "\"offset-left\""},
        {withViews("", R"(version="1" offset-top="-51")"), "\"offset-top\""},
        {withViews(memo + R"( bold="yes"/>)"), "neither true nor false"},
        {withViews(memo + R"( align="justify"/>)"), "\"align\""},
        {withViews(memo + R"( valign="middle"/>)"), "\"valign\""},
        {withViews(memo + R"( frame="left,outer"/>)"), "\"frame\""},
        {withViews(memo + R"( format="yyyy"/>)"), "not a number pattern"},
        {withViews(R"(<line name="L" left="1" top="2" width="3" height="4">x</line>)"), "text inside <line>"},
    };
    // ADD_FAILURE and EXPECT_NE record a problem and go on, so one bad row does not hide the rows
    // after it. An exception of another type than Error is not caught here and ends the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            parseTemplate(c.text);
            ADD_FAILURE() << "loaded";
        } catch (const Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(TemplateReader, ErrorsNameTheLine) {
    try {
        parseTemplate("<report version=\"1\">\n<page name=\"P\" width=\"1\" height=\"1\">\n<band name=\"B\" top=\"x\" height=\"1\"/>"
                      "</page></report>");
        FAIL();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3:"), std::string::npos) << e.what();
    }
}

TEST(TemplateReader, RefusesOversizedTemplates) {
    // Numbered names (P0, P1, ...) keep the pages distinct; with duplicates the template would be
    // refused for the names and not for the count.
    auto pages = [](size_t count) {
        std::string text = R"(<report version="1">)";
        for (size_t i = 0; i < count; ++i) text += "<page name=\"P" + std::to_string(i) + R"(" width="1" height="1"/>)";
        return text + "</report>";
    };
    // The template loads at the limit and is refused with one page more, so this pair fixes the
    // limit as inclusive. It also shows that a page without bands is valid.
    EXPECT_EQ(parseTemplate(pages(limits::kReportPages)).pages.size(), limits::kReportPages);
    EXPECT_THROW(parseTemplate(pages(limits::kReportPages + 1)), Error);

    auto lines = [](size_t count) {
        std::string views;
        for (size_t i = 0; i < count; ++i)
            views += "<line name=\"L" + std::to_string(i) + R"(" left="0" top="0" width="1" height="0"/>)";
        return withViews(views);
    };
    EXPECT_EQ(parseTemplate(lines(limits::kReportViews)).pages[0].bands[0].views.size(), limits::kReportViews);
    EXPECT_THROW(parseTemplate(lines(limits::kReportViews + 1)), Error);

    std::string big = withViews("");
    // The padding goes in just before the 9 characters of the closing report tag, where whitespace
    // is allowed. The document stays well-formed, so its length is the reason for the refusal: the
    // blanks alone reach the limit and the markup takes it over.
    big.insert(big.size() - std::string("</report>").size(), std::string(limits::kReportTemplateBytes, ' '));
    EXPECT_THROW(parseTemplate(big), Error);
}

TEST(TemplateReader, ShippedTemplatesLoadWithEveryNamedVariableAndView) {
    test::TempRoot root;
    struct Shipped {
        const char* file;
        std::vector<const char*> references;  // every [name] the fillers set
        std::vector<const char*> views;
    };
    const Shipped shipped[] = {
        {"zrmzfp.rmf",
         {"jzhm", "hzxm", "jzrq", "fymc1", "fyje1", "fymc2", "fyje2", "fymc3", "fyje3", "fymc4", "fyje4", "hjje",
          "zhsfje", "xjzhsfje", "sub", "xh", "sfy_sub", "dx", "yymc", "zhye"},
         {"rd_pid", "RD_INSURANCE"}},
        {"zrzyfp.rmf",
         {"C_ORGNAME", "C_INSUREANCE_NAME", "C_YBZH", "C_RYXM", "C_RYXB", "C_address", "C_ZYHM", "C_ZYRQ",
          "C_KSNAME", "C_FYHJDX", "C_FYHJ", "C_QFE", "C_GFDZF", "C_YJYZF", "C_GWYBZ", "C_JJXX", "C_QZF", "C_GRZFXJ",
          "C_ZHZF", "C_XJZF", "C_TCZFXJ", "C_TOTAL_COSTSDX", "C_TOTAL_COSTS", "C_YJZE", "C_FY", "C_QF", "C_TK",
          "C_USER", "C_CWF", "C_SSF", "C_JSF", "C_CYF", "C_JCF", "C_TSCLF", "C_YEF", "C_TREAT", "C_HYF", "C_QNF",
          "C_QT", "C_ZLF", "C_SXF", "C_XYF", "C_FSF", "C_SYF", "C_ZYF", "C_HLF"},
         {"RM_CBD", "RM_Date", "Memo25", "Memo26", "Memo27", "RM_JSJJLH"}},
    };
    for (const Shipped& s : shipped) {
        SCOPED_TRACE(s.file);
        Report report;
        ASSERT_TRUE(report.loadFromFile(std::string(VUSK_TEMPLATE_DIR "/") + s.file)) << report.lastLoadError();
        std::string allText;
        for (const Page& page : report.model().pages)
            for (const Band& band : page.bands)
                for (const View& view : band.views)
                    if (view.memo()) allText += view.memo()->text();
        // The brackets are part of the search, so [sfy_sub] does not count as [sub], nor [C_QFE]
        // as [C_QF].
        for (const char* name : s.references)
            EXPECT_NE(allText.find("[" + std::string(name) + "]"), std::string::npos) << name;
        for (const char* name : s.views) {
            ASSERT_NE(report.findObject(name), nullptr) << name;
            EXPECT_NE(report.findObject(name)->memo(), nullptr) << name;
        }
    }
}

// Loads a good template first, because a failed load must also clear the earlier model: its pages
// are gone and rd_pid, which this template holds, is no longer found.
TEST(TemplateReader, FileErrorsLeaveTheReportEmpty) {
    test::TempRoot root;
    Report report;
    ASSERT_TRUE(report.loadFromFile(VUSK_TEMPLATE_DIR "/zrmzfp.rmf"));
    EXPECT_FALSE(report.loadFromFile("C:\\windows\\system32\\missing.rmf"));
    EXPECT_NE(report.lastLoadError().find("Cannot open file"), std::string::npos);
    EXPECT_TRUE(report.model().pages.empty());
    EXPECT_EQ(report.findObject("rd_pid"), nullptr);

    // The file is written in lower case, one byte above the limit, and loaded as BIG.rmf. The
    // message "Cannot read file" instead of "Cannot open file" shows that the name was found
    // regardless of case and that the size stopped it.
    test::writeFile(root.native("c/windows/system32/big.rmf"), std::string(limits::kReportTemplateBytes + 1, ' '));
    EXPECT_FALSE(report.loadFromFile("C:\\windows\\system32\\BIG.rmf"));
    EXPECT_NE(report.lastLoadError().find("Cannot read file"), std::string::npos);
}

}  // namespace
}  // namespace vusk::report
