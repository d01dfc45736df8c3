/*
 * Renders a prepared report with Qt, either into PDF bytes in memory or onto the default printer.
 * Both ways make sure a Qt application exists before using other Qt classes, then share
 * paintReport for the pages.
 */
#include "report/qt/qt_report_renderer.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/encoding.h"
#include "platform/error.h"
#include "report/qt/report_painter.h"
#include "ui/qt/qt_application.h"

namespace vusk::report {
namespace {

QString toQString(const std::string& gbk) { return QString::fromStdU16String(platform::gbkToUtf16(gbk)); }

}  // namespace

std::string QtReportRenderer::pdf(const PreparedReport& report) {
    ui::ensureQtApplicationForDrawing();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Must precede painting, since millimetres are scaled by the device's resolution at that
        // time.
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("vusk"));
        writer.setTitle(toQString(report.title));
        paintReport(writer, report);
    }
    // The writer is already destroyed here, so it can add nothing more to the buffer.
    return buffer.data().toStdString();
}

void QtReportRenderer::printOnDefaultPrinter(const PreparedReport& report) {
    ui::ensureQtApplicationForDrawing();
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull()) throw Error(platform::utf8ToGbk("没有默认打印机"));
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    preparePrinter(printer, report);
    paintReport(printer, report);
    // Catches a printer error that the painting calls did not report themselves.
    if (printer.printerState() == QPrinter::Error) throw Error(platform::utf8ToGbk("打印机出错"));
}

std::unique_ptr<ReportRenderer> makeQtReportRenderer() { return std::make_unique<QtReportRenderer>(); }

}  // namespace vusk::report
