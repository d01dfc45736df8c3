// The report preview on screen (report_preview_dialog.h).
#include <QApplication>

#include "report/qt/report_painter.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/report_preview_dialog.h"

namespace vusk::ui {

ReportPreviewDialog::ReportPreviewDialog(const report::PreparedReport& report, QWidget* parent)
    : QPrintPreviewDialog(&previewPrinter, parent) {
    // Set up before the dialog is shown, since the preview lays out its pages from this printer.
    report::preparePrinter(previewPrinter, report);
    setWindowTitle(toQString(VUSK_GBK("打印预览")));
    resize(1000, 640);
    // Qt asks again whenever the pages must be redrawn, so the report is read anew each time and
    // has to stay alive until exec returns.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this, &report](QPrinter* target) {
        // Nothing may leave through Qt's event loop: kept, and thrown after exec.
        try {
            report::paintReport(*target, report);
        } catch (...) {
            // Only the first failure is kept; a later redraw that fails too does not replace it.
            if (!failure_) failure_ = std::current_exception();
        }
    });
}

// Does nothing when each drawing succeeded; otherwise the caller gets the original exception with
// its type.
void ReportPreviewDialog::rethrowFailure() const {
    if (failure_) std::rethrow_exception(failure_);
}

void QtOperator::showReportPreview(const ReportPreviewRequest& request) {
    ensureQtApplication();
    ReportPreviewDialog dialog(*request.report, QApplication::activeWindow());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    dialog.rethrowFailure();
}

}  // namespace vusk::ui
