#pragma once
// The code entry on screen (TF_dzsbk): a 688 x 469 dialog centred on the
// screen, the picture asking for the electronic social-security card's QR
// code (688 x 400) above a bottom panel 69 pixels high whose masked edit
// (655 x 39 at 17, 14; "微软雅黑", 24 pixels) the scanner types into. Enter
// confirms, Escape cancels. Built without showing, so a test can drive it.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <string>

#include "ui/code_entry.h"

namespace vusk::ui {

class CodeEntryDialog : public QDialog {
public:
    // REQUIRES: ensureQtApplication() has run.
    explicit CodeEntryDialog(const CodeEntryRequest& request);

    std::string code() const;  // the edit's text as GBK
    QLineEdit& edit() { return edit_; }
    QLabel& picture() { return picture_; }
    QWidget& bottomPanel() { return bottom_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Children as members: destroyed before QDialog, which then has none left to delete.
    QLabel picture_;
    QWidget bottom_;
    QLineEdit edit_;
};

}  // namespace vusk::ui
