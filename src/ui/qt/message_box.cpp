// The message box on screen: a QMessageBox, modal, owned by the active window.
#include <QApplication>
#include <QMessageBox>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

QMessageBox::Icon toQtIcon(Icon icon) {
    switch (icon) {
        case Icon::None: return QMessageBox::NoIcon;
        case Icon::Information: return QMessageBox::Information;
        case Icon::Warning: return QMessageBox::Warning;
        case Icon::Error: return QMessageBox::Critical;
        case Icon::Question: return QMessageBox::Question;
    }
    // Reached only by a value outside the enumerators, which then shows no icon.
    return QMessageBox::NoIcon;
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton first;  // the default, as a Windows message box has it
};

ButtonSet toQtButtons(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return {QMessageBox::Ok, QMessageBox::Ok};
        case Buttons::OkCancel: return {QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok};
        case Buttons::YesNo: return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    }
    // An unknown button set still gets one button, so the box can be answered.
    return {QMessageBox::Ok, QMessageBox::Ok};
}

}  // namespace

// Blocks until the box is closed and translates the button used into an Answer. Without an active
// window the box simply has no parent; application modality holds back the program's other windows
// either way.
Answer QtOperator::showMessageBox(const MessageBoxRequest& request) {
    ensureQtApplication();
    const ButtonSet set = toQtButtons(request.buttons);
    // Owned by the active window, as the system's boxes are.
    QMessageBox box(toQtIcon(request.icon), toQString(request.caption), toQString(request.text), set.buttons,
                    QApplication::activeWindow());
    // Enter therefore gives Ok or Yes unless the operator moves the focus first.
    box.setDefaultButton(set.first);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Cancel: return Answer::Cancel;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // When the box ends without a clicked button, standardButton() yields NoButton and the
        // answer is derived from the button set that was asked for.
        default: return escapeAnswer(request.buttons);
    }
}

}  // namespace vusk::ui
