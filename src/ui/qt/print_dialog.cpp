// The print dialog on screen: Qt's print dialog, titled "打印", on a
// high-resolution printer set up for the report; cancelling prints nothing.
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/error.h"
#include "report/qt/report_painter.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {

bool QtOperator::showPrintDialog(const PrintDialogRequest& request) {
    ensureQtApplication();
    QPrinter printer(QPrinter::HighResolution);
    report::preparePrinter(printer, *request.report);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setWindowTitle(toQString(VUSK_GBK("打印")));
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return false;
    report::paintReport(printer, *request.report);
    if (printer.printerState() == QPrinter::Error) throw Error(VUSK_GBK("打印机出错"));
    return true;
}

}  // namespace vusk::ui
