/*
 * Asks the operator for one line of text in a dialog sized from its own font. The constructor
 * measures the font and the wrapped prompt, passes the results to computeInputBoxLayout and places
 * the widgets where it says, so fonts and texts must be set before the layout is computed.
 * showInputQuery runs the dialog modally and returns the value on acceptance, or nullopt on any
 * other ending, which keeps a confirmed empty text apart from a cancel.
 */
#include "ui/qt/input_box_dialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/qt/qt_application.h"
#include "ui/qt/qt_fonts.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

DialogUnits measureDialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    // The length is passed along, so the sample need not end in a null character.
    const QString sample = QString::fromLatin1(kDialogUnitSample.data(),
                                               static_cast<qsizetype>(kDialogUnitSample.size()));
    return dialogUnitsFromExtent(metrics.horizontalAdvance(sample), metrics.height());
}

void place(QWidget& widget, const Rect& rect) {
    widget.setGeometry(rect.left, rect.top, rect.width, rect.height);
}

}  // namespace

InputBoxDialog::InputBoxDialog(const InputQueryRequest& request)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      offeredValue_(request.value),
      label_(this),
      edit_(this),
      ok_(this),
      cancel_(this) {
    const QFont dialogFont = songFont(14, false);
    const QFont controlFont = songFont(16, true);
    setFont(dialogFont);
    setWindowTitle(toQString(request.caption));
    setModal(true);
    units_ = measureDialogUnits(dialogFont);

    // The label keeps its text's width up to the limit, then wraps and grows down.
    const int labelMaxWidth = mulDiv(164, units_.cx, 4);
    const QString prompt = toQString(request.prompt);
    label_.setFont(controlFont);
    label_.setWordWrap(true);
    label_.setText(prompt);
    const QRect textRect = QFontMetrics(controlFont).boundingRect(
        QRect(0, 0, labelMaxWidth, 0), Qt::AlignLeft | Qt::TextWordWrap, prompt);
    // A word too long to wrap can measure wider than the limit, hence the cap.
    const int labelWidth = std::min(textRect.width(), labelMaxWidth);
    // The larger of the label's own height and the measured text wins, so that neither estimate
    // cuts off the last line.
    const int labelHeight = std::max(label_.heightForWidth(labelWidth), textRect.height());

    edit_.setFont(controlFont);
    edit_.setMaxLength(kInputMaxLength);
    // setText leaves the edit unmodified, and value() relies on that to return the offered value;
    // the length limit set before it may shorten what is shown.
    edit_.setText(toQString(request.value));
    edit_.selectAll();
    if (request.masked) {
        edit_.setEchoMode(QLineEdit::Password);
        edit_.setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    }

    layout_ = computeInputBoxLayout(units_.cx, units_.cy, labelHeight,
                                    edit_.sizeHint().height());
    place(label_, layout_.label);
    // The layout gives the position, but the size is the measured one.
    label_.resize(labelWidth, labelHeight);
    place(edit_, layout_.edit);

    ok_.setText(QStringLiteral(u"确定[&O]"));
    ok_.setDefault(true);
    place(ok_, layout_.okButton);
    connect(&ok_, &QPushButton::clicked, this, &QDialog::accept);

    // Esc rejects any QDialog, so Cancel needs nothing beyond its click.
    cancel_.setText(QStringLiteral(u"取消[&C]"));
    place(cancel_, layout_.cancelButton);
    connect(&cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setFixedSize(layout_.clientWidth, layout_.clientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        move(screen->availableGeometry().center() - rect().center());
    }
    // Set before the window is shown, this makes the edit the widget that gets the focus when the
    // dialog becomes active.
    edit_.setFocus();
}

std::string InputBoxDialog::value() const {
    return edit_.isModified() ? toGbk(edit_.text()) : offeredValue_;
}

std::optional<std::string> QtOperator::showInputQuery(const InputQueryRequest& request) {
    ensureQtApplication();
    InputBoxDialog dialog(request);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.value();
}

}  // namespace vusk::ui
