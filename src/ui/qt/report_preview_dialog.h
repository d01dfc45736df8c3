#pragma once
// The report preview on screen: Qt's print preview, titled "打印预览", drawing
// a prepared report on its own high-resolution printer. Its print button
// opens Qt's print dialog and prints on the printer chosen there.
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <exception>

#include "report/prepared_report.h"

namespace vusk::ui {

namespace detail {
// Made before the dialog, which keeps a pointer to it.
struct PreviewPrinter {
    QPrinter previewPrinter{QPrinter::HighResolution};
};
}  // namespace detail

class ReportPreviewDialog : private detail::PreviewPrinter, public QPrintPreviewDialog {
public:
    // REQUIRES: `report` outlives the dialog.
    ReportPreviewDialog(const report::PreparedReport& report, QWidget* parent);
    // Throws what drawing or printing from the preview failed with, if anything.
    void rethrowFailure() const;

private:
    std::exception_ptr failure_;
};

}  // namespace vusk::ui
