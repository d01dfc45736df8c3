#pragma once
// The view of the credential dialog TF_ic_ykt_sel, laid out as the system's
// form: 459 x 361 client pixels, RGB 164, 196, 235, "宋体". Built without
// showing, so a test can show it and drive it; QtOperator runs it modally.
// Every event goes to the controller; the view then shows what the
// controller holds and closes once it has decided.
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "ui/credential_dialog.h"

namespace vusk::ui {

class CredentialDialogView : public QDialog {
public:
    // REQUIRES: ensureQtApplication() has run; `controller` outlives the view.
    explicit CredentialDialogView(CredentialDialogController& controller);

    QRadioButton& item(int index) { return items_[static_cast<std::size_t>(index)]; }
    QLineEdit& userIdEdit() { return userId_; }
    QLineEdit& nameEdit() { return name_; }
    QPushButton& okButton() { return ok_; }
    QPushButton& cancelButton() { return cancel_; }
    QPushButton& changePinButton() { return changePin_; }
    QTimer& timer() { return timer_; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Shows the controller's state; closes the dialog once it has an outcome.
    void refresh();
    void onItemToggled(int index, bool checked);
    void onTimer();
    // ForceForegroundWindow: to the front of our own windows; no system setting changes.
    void forceForegroundWindow();

    CredentialDialogController& controller_;
    bool refreshing_ = false;
    // Children as members: destroyed before QDialog, which then has none left to delete.
    QLabel idLabel_;
    QFrame bevel_;
    QLabel nameLabel_;
    QGroupBox group_;
    std::array<QRadioButton, 6> items_;
    QPushButton ok_;
    QPushButton cancel_;
    QLineEdit userId_;
    QPushButton changePin_;
    QLineEdit name_;
    QTimer timer_;
};

}  // namespace vusk::ui
