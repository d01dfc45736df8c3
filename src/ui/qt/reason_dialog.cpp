/*
 * Shows the reasons as a check list and leaves every decision to the controller. Ticks are passed
 * on as they happen, and a button press first runs the controller's handler, then closes the
 * dialog only if a modal result was set. The caller gets the controller's result, not the dialog's
 * own return code.
 */
#include "ui/qt/reason_dialog.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_fonts.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {

ReasonDialog::ReasonDialog(ReasonDialogController& controller)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      controller_(controller),
      label_(this),
      list_(this),
      ok_(this),
      cancel_(this) {
    setWindowTitle(QStringLiteral(u"备注"));
    setFont(songFont(14));
    setModal(true);

    label_.setText(QStringLiteral(u"认证失败，失败原因："));
    label_.setFont(songFont(16, true));
    label_.setStyleSheet(QStringLiteral("color: blue;"));
    label_.setGeometry(18, 12, 361, 22);

    list_.setGeometry(18, 40, 361, 113);
    list_.setFont(songFont(21));
    const auto& reasons = controller_.reasons();
    for (size_t i = 0; i < reasons.size(); ++i) {
        auto* item = new QListWidgetItem(toQString(reasons[i]), &list_);  // owned by the list
        // Without the selectable flag a row can be ticked but not highlighted.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(controller_.checked(i) ? Qt::Checked : Qt::Unchecked);
    }
    // Connected after the list is filled, because setting the initial check states would itself
    // raise itemChanged.
    connect(&list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        controller_.setChecked(static_cast<size_t>(list_.row(item)), item->checkState() == Qt::Checked);
    });

    ok_.setText(QStringLiteral(u"确定"));
    ok_.setDefault(true);
    ok_.setGeometry(104, 176, 88, 32);
    connect(&ok_, &QPushButton::clicked, this, [this] {
        controller_.Button1Click();
        closeIfDecided();
    });
    cancel_.setText(QStringLiteral(u"取消"));
    cancel_.setGeometry(216, 176, 88, 32);
    connect(&cancel_, &QPushButton::clicked, this, [this] {
        controller_.Button2Click();
        closeIfDecided();
    });

    // The size is fixed before the centring, which takes half of rect() off the screen's centre.
    setFixedSize(396, 227);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void ReasonDialog::closeIfDecided() {
    // While the result is None the dialog stays open, so a handler can refuse a press.
    if (controller_.modalResult() != ModalResult::None)
        done(controller_.modalResult() == ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// The buttons, the Escape key and the window's close box all end here, so FormClose runs whichever
// way the dialog is closed.
void ReasonDialog::done(int result) {
    controller_.FormClose();
    QDialog::done(result);
}


ModalResult QtOperator::showReasonDialog(const ReasonDialogRequest& request) {
    ensureQtApplication();
    ReasonDialog dialog(*request.dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.exec();
    return request.dialog->modalResult();
}

}  // namespace vusk::ui
