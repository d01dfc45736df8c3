// The preview and the print dialog on screen (offscreen): the shipped
// outpatient invoice in the preview, printing from its print button, the
// print dialog printing to a PDF file or cancelled.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrintDialog>

#include "platform/encoding.h"
#include "report/report.h"
#include "support/pdf_tools.h"
#include "support/temp_root.h"
#include "support/when_modal_shown.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/report_preview_dialog.h"
#include "support/qt_leak_suppression.h"


namespace vusk::ui {
namespace {

using test::whenModalShown;

const std::filesystem::path kScreenshots = VUSK_SCREENSHOT_DIR;

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// Points Qt's print dialog at a PDF file and prints.
void printToFile(QWidget& modal, const std::filesystem::path& pdf, const char* screenshot = nullptr) {
    // A failed ASSERT returns from this helper only; the calling lambda carries on after it.
    auto* dialog = dynamic_cast<QPrintDialog*>(&modal);
    ASSERT_NE(dialog, nullptr) << modal.metaObject()->className();
    // The object name belongs to Qt's own print dialog rather than to its documented interface, so
    // a Qt that renames the field ends the helper at the next check.
    auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    file->setText(QString::fromStdString(pdf.string()));
    // The picture has to be taken before accept(), which prints and takes the dialog off the
    // screen.
    if (screenshot) dialog->grab().save(QString::fromStdString((kScreenshots / screenshot).string()));
    dialog->accept();
}

class ReportDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureQtApplication();
        std::filesystem::create_directories(kScreenshots);
        // The template comes first, then its variables, and prepare() last, because the tests show
        // and print only the prepared result.
        report_.loadFromFile(VUSK_TEMPLATE_DIR "/zrmzfp.rmf");
        report_.setTextVariable("hzxm", gbk("张三"));
        report_.setTextVariable("yymc", gbk("市第一人民医院"));
        // Given as a number: the PDF test looks for "236.50", so the two decimals come from the
        // report and not from this call.
        report_.setValueVariable("hjje", 236.5);
        report_.setTextVariable("dx", gbk("贰佰叁拾陆元伍角整"));
        prepared_ = report_.prepare();
    }

    test::TempRoot root_;
    report::Report report_;
    report::PreparedReport prepared_;
    QtOperator operator_;
};

TEST_F(ReportDialogsTest, ThePreviewShowsTheInvoiceUntilClosed) {
    bool seen = false;
    // The callback is set up first because the preview is modal and holds the caller until it
    // ends. The flag proves that the callback ran; without it the checks inside could be skipped
    // in silence.
    whenModalShown([&](QWidget& modal) {
        auto* preview = dynamic_cast<ReportPreviewDialog*>(&modal);
        ASSERT_NE(preview, nullptr);
        seen = true;
        EXPECT_EQ(preview->windowTitle(), QStringLiteral(u"打印预览"));
        EXPECT_TRUE(preview->isModal());
        preview->grab().save(QString::fromStdString((kScreenshots / "report_preview_dialog.png").string()));
        preview->reject();
    });
    operator_.previewReport(prepared_);
    EXPECT_TRUE(seen);
}

TEST_F(ReportDialogsTest, ThePreviewsPrintButtonGoesThroughThePrintDialog) {
    const std::filesystem::path pdf = root_.path() / "from_preview.pdf";
    whenModalShown([&](QWidget& modal) {
        QAction* print = nullptr;
        // Matches the label as Qt writes it untranslated. If several actions carry it, the last
        // one found is used.
        for (QAction* action : modal.findChildren<QAction*>())
            if (action->text() == QStringLiteral("Print")) print = action;
        ASSERT_NE(print, nullptr);
        // Triggering the action opens the print dialog from within the preview's callback, so a
        // second callback has to be waiting before the trigger.
        whenModalShown([&](QWidget& printDialog) { printToFile(printDialog, pdf); });
        print->trigger();
    });
    operator_.previewReport(prepared_);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("患者姓名:张三"), std::string::npos) << text;
    EXPECT_NE(text.find("236.50"), std::string::npos) << text;
    const test::PdfPageSize size = test::pdfPageSize(pdf);
    // At 72 points to the inch, 241 mm is about 683 points and 93 mm about 264. One point of
    // tolerance is roughly a third of a millimetre.
    EXPECT_NEAR(size.width, 241 * test::kPointsPerMillimetre, 1);
    EXPECT_NEAR(size.height, 93 * test::kPointsPerMillimetre, 1);
}

TEST_F(ReportDialogsTest, ThePrintDialogPrintsOrCancels) {
    const std::filesystem::path pdf = root_.path() / "printed.pdf";
    whenModalShown([&](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral(u"打印"));
        printToFile(modal, pdf, "print_dialog.png");
    });
    EXPECT_TRUE(operator_.printReport(prepared_));
    const std::string text = test::pdfText(pdf);
    EXPECT_NE(text.find("合计(大写):贰佰叁拾陆元伍角整"), std::string::npos) << text;
    test::pdfPageToPng(pdf, kScreenshots / "print_dialog_output.png", 1, 100);

    // Without this the file of the first run would still be there, and the last check could not
    // tell a cancelled print from a finished one.
    std::filesystem::remove(pdf);
    whenModalShown([&](QWidget& modal) { dynamic_cast<QDialog&>(modal).reject(); });
    EXPECT_FALSE(operator_.printReport(prepared_));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

}  // namespace
}  // namespace vusk::ui
