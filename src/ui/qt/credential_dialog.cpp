/*
 * Shows a controller's state as a modal form and feeds the operator's actions back to it. Clicks,
 * item choices, the timer and cancelling each call the controller and then refresh(), which copies
 * the controller's state into the widgets and closes the dialog once an outcome exists. Typing
 * goes to the controller without a refresh. The view keeps no result of its own: after the modal
 * loop the caller finds everything in the controller. The refreshing_ flag keeps the view's own
 * updates from being taken for the operator's choices.
 */
#include "ui/qt/credential_dialog.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_fonts.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

constexpr int kClientWidth = 459;
constexpr int kClientHeight = 361;

}  // namespace

CredentialDialogView::CredentialDialogView(CredentialDialogController& controller)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      controller_(controller),
      idLabel_(this),
      bevel_(this),
      nameLabel_(this),
      group_(this),
      ok_(this),
      cancel_(this),
      userId_(this),
      changePin_(this),
      name_(this) {
    setWindowTitle(toQString(controller_.caption()));
    setFont(songFont(16));
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(164, 196, 235));
    setPalette(background);
    setAutoFillBackground(true);
    setFixedSize(kClientWidth, kClientHeight);

    idLabel_.setText(QStringLiteral(u"证件号码"));
    idLabel_.setGeometry(15, 249, 64, 16);
    bevel_.setFrameShape(QFrame::HLine);
    bevel_.setFrameShadow(QFrame::Sunken);
    bevel_.setGeometry(10, 307, 442, 1);
    nameLabel_.setText(QStringLiteral(u"姓    名"));
    nameLabel_.setGeometry(15, 281, 64, 16);

    // The radio group reaches above the client area, so its top edge is hidden.
    group_.setGeometry(8, -5, 445, 242);
    const auto texts = controller_.itemTexts();
    // The 16 pixels are kept free of rows: (242 - 16) / 6 gives 37 after truncation, so the last
    // row starts at 12 + 5 * 37 = 197 and ends at 234, inside the group's 242.
    const int rowHeight = (group_.height() - 16) / static_cast<int>(items_.size());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QRadioButton& item = items_[i];
        // The array builds its buttons without a parent. Sharing the group as parent places them
        // in it and makes them mutually exclusive.
        item.setParent(&group_);
        // "[&1]" is the accelerator: Alt+1 selects the item.
        item.setText(i < texts.size() ? toQString(texts[i]) : QString());
        item.setGeometry(8, 12 + static_cast<int>(i) * rowHeight, group_.width() - 16, rowHeight);
        // The index is captured by value, since the loop variable is gone by the time the signal
        // fires.
        connect(&item, &QRadioButton::toggled, this,
                [this, i](bool checked) { onItemToggled(static_cast<int>(i), checked); });
    }

    const QFont buttonFont = songFont(14);
    ok_.setText(QStringLiteral(u"确定[&O]"));
    ok_.setFont(buttonFont);
    ok_.setGeometry(263, 320, 74, 29);
    // Enter in one of the edits presses this button.
    ok_.setDefault(true);
    connect(&ok_, &QPushButton::clicked, this, [this] {
        controller_.Btn_okClick();
        refresh();
    });
    cancel_.setText(QStringLiteral(u"取消[&C]"));
    cancel_.setFont(buttonFont);
    cancel_.setGeometry(362, 320, 74, 29);
    // Goes through the override below, the same road that Esc and the title bar's close button
    // take.
    connect(&cancel_, &QPushButton::clicked, this, &CredentialDialogView::reject);
    changePin_.setText(QStringLiteral(u"修改密码[&M]"));
    changePin_.setFont(buttonFont);
    changePin_.setGeometry(31, 320, 87, 29);
    connect(&changePin_, &QPushButton::clicked, this, [this] {
        controller_.Btn_changePWDClick();
        refresh();
    });

    userId_.setGeometry(88, 243, 361, 24);
    userId_.setAttribute(Qt::WA_InputMethodEnabled, false);  // identity numbers are typed in Latin
    // textEdited fires for the operator's typing but not for setText, so refresh() can write to
    // the edit without calling the controller back.
    connect(&userId_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_.setUserId(toGbk(text)); });
    name_.setGeometry(88, 278, 361, 24);
    connect(&name_, &QLineEdit::textEdited, this, [this](const QString& text) { controller_.setPersonName(toGbk(text)); });

    // One tick for each start; showEvent starts it, so a dialog built but not shown never ticks.
    timer_.setSingleShot(true);
    timer_.setInterval(CredentialDialogController::kTimerIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &CredentialDialogView::onTimer);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes last because it writes to the widgets set up above; it may already find an outcome.
    refresh();
}

void CredentialDialogView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (controller_.outcome() == CredentialDialogController::Outcome::Open) timer_.start();
}

// Does not call QDialog::reject: the controller decides first, and refresh() closes the window
// through done(), which does not come back here.
void CredentialDialogView::reject() {
    controller_.cancel();
    refresh();
}

void CredentialDialogView::onTimer() {
    if (userId_.isEnabled()) userId_.setFocus();
    controller_.Timer1Timer();
    refresh();
    forceForegroundWindow();
}

void CredentialDialogView::forceForegroundWindow() {
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void CredentialDialogView::onItemToggled(int index, bool checked) {
    // Choosing another item toggles two buttons, the old one off and the new one on; only the one
    // switched on reaches the controller.
    if (!checked || refreshing_) return;
    controller_.Rg_cardtypeClick(index);
    refresh();
}

void CredentialDialogView::refresh() {
    refreshing_ = true;
    const int selected = controller_.selectedIndex();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        // Qt refuses to uncheck the checked button of an exclusive group. Lifting exclusivity
        // around the change lets every button follow the controller, even when selectedIndex()
        // matches none of them.
        items_[i].setAutoExclusive(false);
        items_[i].setChecked(static_cast<int>(i) == selected);
        items_[i].setAutoExclusive(true);
    }
    const bool wasEnabled = userId_.isEnabled();
    userId_.setEnabled(controller_.editsEnabled());
    name_.setEnabled(controller_.editsEnabled());
    const QString userId = toQString(controller_.userId());
    // Writing only on a difference spares the cursor, which setText would move to the end.
    if (userId_.text() != userId) userId_.setText(userId);
    const QString name = toQString(controller_.personName());
    if (name_.text() != name) name_.setText(name);
    // Focus moves only when the edits change from disabled to enabled in a visible window, so
    // other refreshes leave it where the operator put it.
    if (userId_.isEnabled() && !wasEnabled && isVisible()) userId_.setFocus();
    // Cleared before the outcome is looked at, as the widget updates are finished by then.
    refreshing_ = false;
    switch (controller_.outcome()) {
        case CredentialDialogController::Outcome::Open: break;
        case CredentialDialogController::Outcome::Ok: timer_.stop(); done(QDialog::Accepted); break;
        case CredentialDialogController::Outcome::Cancel: timer_.stop(); done(QDialog::Rejected); break;
    }
}

void QtOperator::showCredentialDialog(const CredentialDialogRequest& request) {
    ensureQtApplication();
    CredentialDialogController& dialog = *request.dialog;
    CredentialDialogView view(dialog);
    view.setWindowModality(Qt::ApplicationModal);
    // The constructor's refresh has already dealt with a decided controller, so the modal loop is
    // entered only while the outcome is open.
    if (dialog.outcome() == CredentialDialogController::Outcome::Open) view.exec();
}

}  // namespace vusk::ui
