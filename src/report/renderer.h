#pragma once
// How a prepared report reaches paper or a PDF file. The library's renderer
// draws with Qt (report/qt); the composition root installs it, as it installs
// the operator, so the report layer and the business code stay free of Qt.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "report/prepared_report.h"

namespace vusk::report {

class ReportRenderer {
public:
    virtual ~ReportRenderer() = default;
    // The report as a PDF document: one PDF page per page, at the page's size.
    virtual std::string pdf(const PreparedReport& report) = 0;
    // Prints the report's copies on the default printer. Throws vusk::Error
    // when there is no printer or the printer fails.
    virtual void printOnDefaultPrinter(const PreparedReport& report) = 0;
};

// The process-wide renderer: one set by a test, else the one the installed
// factory makes (kept for the process). Throws vusk::Error when neither exists.
ReportRenderer& currentRenderer();
void setRendererFactory(std::function<std::unique_ptr<ReportRenderer>()> factory);
// An empty pointer removes the test's renderer.
void setRendererForTesting(std::shared_ptr<ReportRenderer> renderer);

// Writes the report as PDF to `path` (a Windows path, or a native one starting
// with "/"), replacing the file. Throws vusk::Error when it cannot be written;
// the file is then left as it was.
void writePdfFile(const PreparedReport& report, std::string_view path);

// When VUSK_REPORT_PDF names a file, the report is written there as PDF
// (tests and unattended runs; it holds patient data). A failure changes
// nothing and is not reported.
void writePdfCopy(const PreparedReport& report) noexcept;

}  // namespace vusk::report
