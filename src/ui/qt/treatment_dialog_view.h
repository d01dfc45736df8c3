#pragma once
// The view of the treatment-information dialog "医保待遇信息": draws the
// model's state and forwards every operator action to it; it holds no rule.
// OK ("关闭[&C]") accepts, the window's close box rejects. Built without
// showing, so a test can show it and drive it; the operator runs it modally.
#include <QButtonGroup>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>
#include <utility>
#include <vector>

#include "ui/qt/windows_group_box.h"
#include "ui/treatment_dialog.h"

namespace vusk::ui {

class TreatmentDialogView : public QDialog {
public:
    // REQUIRES: ensureQtApplication() has run; `actions` outlives the view.
    explicit TreatmentDialogView(TreatmentDialogActions& actions);

    // Draws the model's state afresh (done after every action).
    void refresh();

    QRadioButton* insuranceType(int index) const;
    QListWidget& categories() { return categories_; }
    QListWidget& diseases() { return diseases_; }
    QTableWidget& visits() { return visits_; }
    QPlainTextEdit& memo() { return memo_; }
    QPushButton& claimButton() { return claim_; }
    QPushButton& okButton() { return ok_; }
    // The read-only field of a control by its name ("E_ryxm", "DWMC").
    QLineEdit* field(const QString& name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit& addField(QWidget& parent, const char* name, const QString& label, QRect labelRect,
                        QRect fieldRect);
    void layOutTreatmentGroup();
    void rebuildTypes();
    void forwardCheck(QListWidget& list, int row);

    TreatmentDialogActions& actions_;
    // Parents before their children: members are destroyed in reverse order,
    // so every child goes before the widget that holds it.
    QFrame topBevel_, bottomBevel_;
    QWidget infoPanel_;  // P_info
    WindowsGroupBox basicGroup_, treatmentGroup_, typeGroup_, categoryGroup_, diseaseGroup_, visitGroup_;
    QPlainTextEdit memo_;
    QListWidget categories_, diseases_;
    QTableWidget visits_;
    QPushButton claim_, ok_;
    QButtonGroup typeButtons_;
    std::vector<std::unique_ptr<QRadioButton>> typeRadios_;
    std::vector<std::unique_ptr<QLabel>> labels_;
    std::vector<std::pair<QString, std::unique_ptr<QLineEdit>>> fields_;
    std::vector<std::pair<QLabel*, QLineEdit*>> detailRows_;  // the detail fields, moved with the type group
    int typeRows_ = 1;
    bool refreshing_ = false;
};

}  // namespace vusk::ui
