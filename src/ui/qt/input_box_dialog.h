#pragma once
// The view of the input box: a fixed-size dialog laid out from the dialog
// units of its font (see ui/input_box.h). Built without showing, so a test can
// show it non-modally and drive it; QtOperator runs it modally.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "ui/input_box.h"
#include "ui/operator.h"

namespace vusk::ui {

class InputBoxDialog : public QDialog {
public:
    // REQUIRES: ensureQtApplication() has run.
    explicit InputBoxDialog(const InputQueryRequest& request);

    // The edit box's text as GBK; the offered value itself while the operator
    // has not edited it (the edit box may have cut a longer one).
    std::string value() const;

    const InputBoxLayout& boxLayout() const { return layout_; }
    const DialogUnits& dialogUnits() const { return units_; }
    QLabel& promptLabel() { return label_; }
    QLineEdit& edit() { return edit_; }
    QPushButton& okButton() { return ok_; }
    QPushButton& cancelButton() { return cancel_; }

private:
    std::string offeredValue_;
    DialogUnits units_;
    InputBoxLayout layout_;
    // Children as members: destroyed before QDialog, which then has none left to delete.
    QLabel label_;
    QLineEdit edit_;
    QPushButton ok_;
    QPushButton cancel_;
};

}  // namespace vusk::ui
