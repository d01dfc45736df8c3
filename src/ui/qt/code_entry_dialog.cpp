/*
 * Lets a scanner or operator enter a code and hands it back as GBK text. The constructor lays out
 * the picture, the panel and the masked edit, and puts an event filter on that edit; the modal
 * loop then runs until the filter or the window's close button ends it. Only acceptance yields a
 * string, so a confirmed empty entry stays distinct from a cancelled one, which gives nullopt.
 */
#include "ui/qt/code_entry_dialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>

#include "identification/code_entry.h"
#include "ui/qt/credential_pictures.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

namespace vusk::ui {
namespace {

// "微软雅黑" where it is installed; fontconfig falls back to a CJK font.
QFont yaheiFont(int pixelHeight) {
    QFont font;
    font.setFamilies({QStringLiteral(u"微软雅黑"), QStringLiteral("Microsoft YaHei"), QStringLiteral("WenQuanYi Zen Hei")});
    font.setPixelSize(pixelHeight);
    return font;
}

}  // namespace

CodeEntryDialog::CodeEntryDialog(const CodeEntryRequest& request)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      picture_(this),
      bottom_(this),
      edit_(&bottom_) {
    setWindowTitle(toQString(request.caption));
    setFont(yaheiFont(12));
    setFixedSize(688, 469);
    setModal(true);
    picture_.setGeometry(0, 0, 688, 400);
    picture_.setScaledContents(true);  // the 688 x 393 picture stretched over the panel
    picture_.setPixmap(QPixmap::fromImage(paintQrPrompt()));
    bottom_.setGeometry(0, 400, 688, 69);
    edit_.setGeometry(17, 14, 655, 39);
    edit_.setFont(yaheiFont(24));
    edit_.setEchoMode(QLineEdit::Password);
    edit_.setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // "*"
    // The dialog has no button for Enter to press, so this filter is what lets a confirming key
    // end it.
    edit_.installEventFilter(this);
    // Must follow setFixedSize, because rect() supplies the half extents: on an available area of
    // 1920 x 1040 at 0, 0 the dialog goes to 959 - 343 = 616, 519 - 234 = 285.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

std::string CodeEntryDialog::code() const { return toGbk(edit_.text()); }

void CodeEntryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edit_.setFocus();
}

bool CodeEntryDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &edit_ && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // A press that carries no text, such as Shift alone, or more than one character is passed
        // on as 0.
        const int character = typed.size() == 1 ? typed.front().unicode() : 0;
        switch (identification::codeEntryKeyAction(character)) {
            // Returning true consumes the key, so the edit never receives it as input.
            case identification::CodeEntryKey::Confirm: accept(); return true;
            case identification::CodeEntryKey::Cancel: reject(); return true;
            case identification::CodeEntryKey::Type: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

std::optional<std::string> QtOperator::showCodeEntry(const CodeEntryRequest& request) {
    ensureQtApplication();
    CodeEntryDialog dialog(request);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.code();
}

}  // namespace vusk::ui
