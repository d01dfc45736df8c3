/*
 * Renders a small two-page report through Qt into real PDF files, then reads these back for page
 * count, page size, text and text position. The test class installs the Qt renderer factory for
 * the length of each test. The other tests cover font fallback, the replacement of an existing
 * file, the copy steered by an environment variable, and printing without a printer.
 */
#include "report/qt/qt_report_renderer.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QPrinterInfo>
#include <cstdlib>

#include "platform/encoding.h"
#include "platform/error.h"
#include "report/qt/report_painter.h"
#include "report/report.h"
#include "support/pdf_tools.h"
#include "support/temp_root.h"
#include "ui/qt/qt_application.h"
#include "support/qt_leak_suppression.h"


namespace vusk::report {
namespace {

// Values set from code are GBK, whereas the template text below is UTF-8.
std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

const std::filesystem::path kScreenshots = VUSK_SCREENSHOT_DIR;

class ReportRenderTest : public ::testing::Test {
protected:
    // The factory outlives the test object, so TearDown puts back an empty one and no later test
    // meets this renderer by accident.
    void SetUp() override { setRendererFactory(&makeQtReportRenderer); }
    void TearDown() override { setRendererFactory({}); }

    std::filesystem::path writePdf(const PreparedReport& prepared, const std::string& name) {
        const std::filesystem::path path = root_.native(name);
        writePdfFile(prepared, path.string());
        return path;
    }

    // GoogleTest makes a new object for each test, so each one starts with a root of its own.
    test::TempRoot root_;
};

Report fixture() {
    Report report;
    // The template brings together what the checks need: a number format beside Chinese text, a
    // font that does not exist, and a second page of another size.
    report.loadFromText(R"(<report version="1">
      <page name="P1" width="100" height="50"><band name="B" top="10" height="40">
        <memo name="M" left="10" top="5" width="60" height="8" size="12" format="0.00" frame="all">金额:[hjje]</memo>
        <memo name="N" left="10" top="20" width="80" height="6" font="NoSuchFont" align="right">张三 [name]</memo>
        <line name="L" left="0" top="30" width="100" height="0" pen="0.5"/>
      </band></page>
      <page name="P2" width="241" height="93"><band name="B2" top="0" height="93">
        <memo name="O" left="100" top="40" width="41" height="10" align="center" valign="center">第二页</memo>
      </band></page></report>)");
    // With the "0.00" format of memo M this prints as 12.50.
    report.setValueVariable("hjje", 12.5);
    report.setTextVariable("name", gbk("李四"));
    return report;
}

TEST_F(ReportRenderTest, PdfPlacesEveryTextOnItsPageSize) {
    const std::filesystem::path pdf = writePdf(fixture().prepare(), "fixture.pdf");
    EXPECT_EQ(test::pdfPageCount(pdf), 2);
    // The size read here is that of page one: 100 x 50 mm is about 283.5 x 141.7 points, at 72
    // points to the inch.
    const test::PdfPageSize size = test::pdfPageSize(pdf);
    EXPECT_NEAR(size.width, 100 * test::kPointsPerMillimetre, 0.5);
    EXPECT_NEAR(size.height, 50 * test::kPointsPerMillimetre, 0.5);

    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("金额:12.50"), std::string::npos) << text;
    EXPECT_NE(text.find("张三 李四"), std::string::npos) << text;  // the missing font fell back to CJK glyphs
    EXPECT_NE(text.find("第二页"), std::string::npos) << text;

    // The memo's text starts in its box: 10 mm from the left (and the inset), 15 mm down.
    bool found = false;
    for (const test::PdfWord& word : test::pdfWords(pdf)) {
        if (word.text != "金额:12.50") continue;
        found = true;
        EXPECT_NEAR(word.xMin, (10 + kTextInsetMillimetres) * test::kPointsPerMillimetre, 1.5);
        EXPECT_GE(word.yMin, 15 * test::kPointsPerMillimetre - 1);
        // The lower edge of the box is the band's 10 mm, the memo's top of 5 and its height of 8,
        // together 23.
        EXPECT_LE(word.yMax, 23 * test::kPointsPerMillimetre);
    }
    // Without this flag the test would pass when the word is absent, since the position checks in
    // the loop would then not run.
    EXPECT_TRUE(found);
    // The two images are for viewing; no check reads them.
    test::pdfPageToPng(pdf, kScreenshots / "report_fixture_page1.png", 1, 150);
    test::pdfPageToPng(pdf, kScreenshots / "report_fixture_page2.png", 2, 100);
}

TEST_F(ReportRenderTest, AMissingFontFallsBackToAChineseOne) {
    // The font database needs a Qt application object, so this call has to come before the font
    // lookup.
    ui::ensureQtApplication();
    const QString family = fontFamilyFor(QStringLiteral("NoSuchFont"));
    // Holds only on a machine that has a font for Simplified Chinese installed.
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family)) << family.toStdString();
    // A family that is present is returned unchanged.
    EXPECT_EQ(fontFamilyFor(family), family);
}

TEST_F(ReportRenderTest, WritingReplacesTheFileOrLeavesItAsItWas) {
    const std::filesystem::path target = root_.native("out.pdf");
    test::writeFile(target, "old");
    writePdfFile(fixture().prepare(), target.string());
    // A PDF file starts with "%PDF-", so the old content is gone.
    EXPECT_EQ(test::readFile(target).substr(0, 5), "%PDF-");
    EXPECT_FALSE(std::filesystem::exists(target.string() + ".part"));

    // The parent is a file: nothing can be written there.
    test::writeFile(root_.native("c/blocker"), "x");
    EXPECT_THROW(writePdfFile(fixture().prepare(), "C:\\blocker\\out.pdf"), Error);
}

TEST_F(ReportRenderTest, ThePdfCopyGoesWhereTheEnvironmentSays) {
    std::filesystem::create_directories(root_.native("d/copies"));
    // The variable holds a Windows path, and "Copies" finds the existing folder d/copies.
    setenv("VUSK_REPORT_PDF", "D:\\Copies\\invoice.pdf", 1);
    writePdfCopy(fixture().prepare());
    EXPECT_EQ(test::readFile(root_.native("d/copies/invoice.pdf")).substr(0, 5), "%PDF-");

    setenv("VUSK_REPORT_PDF", (root_.path() / "missing" / "x.pdf").c_str(), 1);
    writePdfCopy(fixture().prepare());  // a failure is no error
    // The failed copy has not made the missing folder either.
    EXPECT_FALSE(std::filesystem::exists(root_.path() / "missing"));
    // The environment belongs to the whole process; a value left behind would reach later tests.
    unsetenv("VUSK_REPORT_PDF");
}

TEST_F(ReportRenderTest, PrintingWithoutAPrinterIsAnError) {
    ui::ensureQtApplication();
    // With a default printer this test would send a real page to it, so it is skipped there.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this machine has a default printer";
    EXPECT_THROW(currentRenderer().printOnDefaultPrinter(fixture().prepare()), Error);
}

}  // namespace
}  // namespace vusk::report
