// The scripted preview and print dialog: what each script line does with the
// report, what a used-up script does, what the record keeps.
#include <gtest/gtest.h>

#include <memory>

#include "platform/encoding.h"
#include "platform/error.h"
#include "report/renderer.h"
#include "support/temp_root.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

// Renders a report as its title and counts the printouts.
class FakeRenderer : public report::ReportRenderer {
public:
    std::string pdf(const report::PreparedReport& report) override { return "%PDF " + report.title; }
    void printOnDefaultPrinter(const report::PreparedReport& report) override {
        if (failing) throw Error("no printer");
        printed.push_back(report.title);
    }
    std::vector<std::string> printed;
    bool failing = false;
};

class ScriptedReportDialogs : public ::testing::Test {
protected:
    ScriptedReportDialogs() {
        report_.title = "zrmzfp.rmf";
        report_.copies = 2;
        report_.pages.resize(1);
        report::setRendererForTesting(renderer_);
    }
    ~ScriptedReportDialogs() override { report::setRendererForTesting(nullptr); }

    std::vector<std::string> answers(const ScriptedOperator& op) {
        std::vector<std::string> out;
        for (const ShownDialog& d : op.shown()) out.push_back(std::string(d.kind()) + " " + d.answer);
        return out;
    }

    test::TempRoot root_;
    std::shared_ptr<FakeRenderer> renderer_ = std::make_shared<FakeRenderer>();
    report::PreparedReport report_;
};

TEST_F(ScriptedReportDialogs, EachLineDoesWhatItSays) {
    const std::string pdf = root_.native("out.pdf").string();
    ScriptedOperator op = ScriptedOperator::fromText("preview: close\n"
                                                     "PREVIEW: Print\n"
                                                     "print: ok\n"
                                                     "print: cancel\n"
                                                     "print: file " + pdf + "\n"
                                                     "print: FILE C:\\发票\\mz.pdf\n");
    op.previewReport(report_);
    op.previewReport(report_);  // its print button, answered by the next line
    EXPECT_EQ(renderer_->printed, std::vector<std::string>{"zrmzfp.rmf"});
    EXPECT_FALSE(op.printReport(report_));
    EXPECT_TRUE(op.printReport(report_));
    EXPECT_EQ(test::readFile(pdf), "%PDF zrmzfp.rmf");
    std::filesystem::create_directories(root_.native("c/发票"));  // native names are UTF-8
    EXPECT_TRUE(op.printReport(report_));
    EXPECT_EQ(test::readFile(root_.native("c/发票/mz.pdf")), "%PDF zrmzfp.rmf");
    EXPECT_EQ(renderer_->printed.size(), 1u);

    EXPECT_EQ(answers(op), (std::vector<std::string>{"preview close", "preview print", "print ok", "print cancel",
                                                      "print file " + pdf,
                                                      "print file " + platform::utf8ToGbk("C:\\发票\\mz.pdf")}));
    // The record names the report; it does not keep it.
    const auto& preview = std::get<ReportPreviewRequest>(op.shown()[0].request);
    EXPECT_EQ(preview.title, "zrmzfp.rmf");
    EXPECT_EQ(preview.pages, 1);
    EXPECT_EQ(preview.copies, 2);
    EXPECT_EQ(preview.report, nullptr);
    EXPECT_EQ(std::get<PrintDialogRequest>(op.shown()[2].request).report, nullptr);
}

TEST_F(ScriptedReportDialogs, AUsedUpScriptClosesThePreviewAndCancelsPrinting) {
    ScriptedOperator op;
    op.previewReport(report_);
    EXPECT_FALSE(op.printReport(report_));
    EXPECT_EQ(answers(op), (std::vector<std::string>{"preview close", "print cancel"}));
    // A preview asked to print with no line left for the print dialog prints nothing.
    op.setScript("preview: print\n");
    op.previewReport(report_);
    EXPECT_TRUE(renderer_->printed.empty());
    EXPECT_EQ(answers(op).back(), "print cancel");
}

TEST_F(ScriptedReportDialogs, WrongLinesAndFailingPrintersAreErrors) {
    for (const char* line : {"preview: ok", "preview: file x.pdf", "print: yes", "print: file", "print: file "}) {
        EXPECT_THROW(ScriptedOperator::fromText(line), Error) << line;
    }
    ScriptedOperator op = ScriptedOperator::fromText("message: ok\nprint: ok\n");
    EXPECT_THROW(op.printReport(report_), Error);  // out of step: the script answers a message box
    op.setScript("print: ok\nprint: file " + root_.native("missing/x.pdf").string() + "\n");
    renderer_->failing = true;
    EXPECT_THROW(op.printReport(report_), Error);
    EXPECT_EQ(op.remainingAnswers(), 2u);  // the line stays unused
    op.setScript("print: file " + root_.native("missing/x.pdf").string() + "\n");
    EXPECT_THROW(op.printReport(report_), Error);  // its folder does not exist
}

TEST_F(ScriptedReportDialogs, TheOperatorLogNamesTheReport) {
    const auto log = root_.native("operator.log");
    setenv("VUSK_OPERATOR_LOG", log.c_str(), 1);
    ScriptedOperator op = ScriptedOperator::fromText("preview: print\nprint: cancel\n");
    op.previewReport(report_);
    unsetenv("VUSK_OPERATOR_LOG");
    const std::string text = test::readFile(log);
    EXPECT_NE(text.find(R"("kind":"preview","request":{"title":"zrmzfp.rmf","pages":"1","copies":"2"},"answer":"print"})"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(R"("kind":"print","request":{"title":"zrmzfp.rmf","pages":"1","copies":"2"},"answer":"cancel"})"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace vusk::ui
