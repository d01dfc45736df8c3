#pragma once
// The report renderer on Qt: PDF through QPdfWriter, paper through QPrinter.
#include <memory>

#include "report/renderer.h"

namespace vusk::report {

class QtReportRenderer : public ReportRenderer {
public:
    std::string pdf(const PreparedReport& report) override;
    void printOnDefaultPrinter(const PreparedReport& report) override;
};

// For setRendererFactory.
std::unique_ptr<ReportRenderer> makeQtReportRenderer();

}  // namespace vusk::report
