#pragma once
// The view of the reason dialog: "认证失败，失败原因：", the check list of the
// reasons, "确定" (default) and "取消", client area 396 x 227. Ticks and
// presses go to the controller; the dialog closes once it has decided.
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ui/reason_dialog.h"

namespace vusk::ui {

class ReasonDialog : public QDialog {
public:
    // REQUIRES: ensureQtApplication() has run. The controller outlives the dialog.
    explicit ReasonDialog(ReasonDialogController& controller);

    void done(int result) override;

    QListWidget& checkList() { return list_; }
    QPushButton& okButton() { return ok_; }
    QPushButton& cancelButton() { return cancel_; }

private:
    void closeIfDecided();

    ReasonDialogController& controller_;
    QLabel label_;
    QListWidget list_;
    QPushButton ok_;
    QPushButton cancel_;
};

}  // namespace vusk::ui
