/*
 * Drives the credential dialog through real widgets and checks the view together with the
 * CredentialDialog logic behind it. NoActions answers the card and service calls with fixed
 * results, and the list file lies in a temporary folder. The first test shows the view directly.
 * The others go through QtOperator, whose call blocks until the dialog closes, so a callback that
 * presses the keys is registered beforehand.
 */
#include "ui/qt/credential_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "identification/credential_dialog.h"
#include "platform/encoding.h"
#include "support/temp_root.h"
#include "support/when_modal_shown.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/qt_text.h"

// The library's QApplication lives to the end of the process, and with it
// fontconfig's caches, which LeakSanitizer would otherwise report at exit.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    // The sanitizer runtime looks this function up by its name. It therefore needs C linkage and
    // default visibility, and the used attribute keeps it although no code here calls it.
    return "leak:libfontconfig.so\n";
}

namespace vusk::ui {
namespace {

using identification::CredentialDialog;
using Outcome = CredentialDialogController::Outcome;

struct NoActions : identification::CredentialActions {
    std::string scanSocialCardQr() override { return "0^^QR"; }
    // This text comes back unchanged as userId() once the voucher item has been chosen.
    std::string nationEcCall(int) override { return "0^^{}"; }
    int changeCardPin(std::string&) override { return 0; }
    void showMessage(const std::string&) override {}
};

class CredentialDialogViewTest : public ::testing::Test {
protected:
    // Widgets may be built only after the QApplication exists. The members below are constructed
    // before SetUp runs, so a widget must not become a fixture member.
    void SetUp() override { ensureQtApplication(); }
    std::string listFile() const { return root_.native("list.file").string(); }

    test::TempRoot root_;
    NoActions actions_;
    QtOperator operator_;
};

TEST_F(CredentialDialogViewTest, LaidOutAsTheFormAndPictured) {
    // The preset 9 does not mean item(9): once the timer has fired, the checks below find item(5)
    // selected.
    CredentialDialog dialog(actions_, 9, listFile());
    CredentialDialogView view(dialog);
    EXPECT_EQ(view.size(), QSize(459, 361));
    // Equal minimum and maximum sizes make the window impossible to resize.
    EXPECT_EQ(view.minimumSize(), view.maximumSize());
    EXPECT_EQ(view.windowTitle(), QStringLiteral(u"就医凭证类型选择[1.1.2023.816]"));
    EXPECT_EQ(view.palette().color(QPalette::Window), QColor(164, 196, 235));
    EXPECT_EQ(view.font().pixelSize(), 16);
    EXPECT_EQ(view.okButton().geometry(), QRect(263, 320, 74, 29));
    EXPECT_EQ(view.cancelButton().geometry(), QRect(362, 320, 74, 29));
    EXPECT_EQ(view.changePinButton().geometry(), QRect(31, 320, 87, 29));
    EXPECT_EQ(view.okButton().font().pixelSize(), 14);
    EXPECT_TRUE(view.okButton().isDefault());
    EXPECT_EQ(view.userIdEdit().geometry(), QRect(88, 243, 361, 24));
    EXPECT_EQ(view.nameEdit().geometry(), QRect(88, 278, 361, 24));
    // The edit starts disabled and opens only when an item that takes typed data is selected, as
    // checked after the timer below.
    EXPECT_FALSE(view.userIdEdit().isEnabled());
    EXPECT_FALSE(view.userIdEdit().testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(view.item(1).text(), toQString(CredentialDialog::items()[1]));
    EXPECT_TRUE(view.timer().isSingleShot());
    EXPECT_EQ(view.timer().interval(), 100);

    // The preset selects the typed-number item 100 ms after showing.
    view.show();
    EXPECT_TRUE(view.timer().isActive());
    // Runs the event loop until the condition holds or a timeout passes. A plain check would come
    // before the 100 ms timer had any chance to fire.
    QTRY_VERIFY(view.item(5).isChecked());
    EXPECT_TRUE(view.userIdEdit().isEnabled());
    QTest::keyClicks(&view.userIdEdit(), QStringLiteral("110101201801011234"));
    view.nameEdit().setFocus();
    // keyClicks handles ASCII only, so each Chinese character is sent as a key event that carries
    // it as text.
    QTest::sendKeyEvent(QTest::Click, &view.nameEdit(), Qt::Key_unknown, QStringLiteral(u"张"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, &view.nameEdit(), Qt::Key_unknown, QStringLiteral(u"三"), Qt::NoModifier);
    EXPECT_EQ(dialog.userId(), "110101201801011234");
    EXPECT_EQ(dialog.personName(), platform::utf8ToGbk("张三"));
    // Saving an image does not create directories, so the folder has to be made first.
    QDir().mkpath(QStringLiteral(VUSK_SCREENSHOT_DIR));
    EXPECT_TRUE(view.grab().save(QStringLiteral(VUSK_SCREENSHOT_DIR "/credential_dialog.png")));
}

TEST_F(CredentialDialogViewTest, AcceleratorsSelectAndOkConfirms) {
    CredentialDialog dialog(actions_, 0, listFile());
    // Must be registered before credentialDialog() below, which does not return until the dialog
    // closes. Capturing by reference works because dialog outlives that call.
    test::whenModalShown([&](QWidget& modal) {
        auto& view = dynamic_cast<CredentialDialogView&>(modal);
        // Waits for the preset before pressing keys; a timer that fired later could replace the
        // item chosen with Alt+6.
        QTRY_VERIFY(view.item(0).isChecked());  // the timer's preset 0: item 1
        // A mnemonic clicks its button the way a mouse does, after a moment.
        QTest::keyClick(&view, Qt::Key_6, Qt::AltModifier);
        QTRY_COMPARE(dialog.selectedIndex(), 5);
        EXPECT_TRUE(view.nameEdit().isEnabled());
        QTest::keyClick(&view, Qt::Key_1, Qt::AltModifier);
        QTRY_COMPARE(dialog.selectedIndex(), 0);
        // The edit follows the selection both ways: item 6 opened it and going back to item 1
        // closes it again.
        EXPECT_FALSE(view.nameEdit().isEnabled());
        QTest::keyClick(&view, Qt::Key_O, Qt::AltModifier);
    });
    operator_.credentialDialog(dialog);
    EXPECT_EQ(dialog.outcome(), Outcome::Ok);
    // The confirmed index is written to the list file, ending in CR LF. Alt+6 had selected 5, but
    // Alt+1 came last, so 0 is stored.
    EXPECT_EQ(test::readFile(listFile()), "0\r\n");
}

TEST_F(CredentialDialogViewTest, AVoucherItemConfirmsItselfAndEscapeCancels) {
    CredentialDialog voucher(actions_, 0, listFile());
    test::whenModalShown([](QWidget& modal) {
        QTest::keyClick(&modal, Qt::Key_3, Qt::AltModifier);  // the voucher call answers: OK by itself
    });
    operator_.credentialDialog(voucher);
    EXPECT_EQ(voucher.outcome(), Outcome::Ok);
    EXPECT_EQ(voucher.userId(), "0^^{}");

    CredentialDialog escaped(actions_, 9, listFile());
    // Escape is sent at once, without waiting for the timer, so a dialog can be cancelled before
    // its preset is applied.
    test::whenModalShown([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    operator_.credentialDialog(escaped);
    EXPECT_EQ(escaped.outcome(), Outcome::Cancel);

    CredentialDialog preset(actions_, -1, listFile());  // confirms by itself after the timer
    // No callback is registered here: the call returns only because the dialog confirms itself. If
    // it did not, the test would hang.
    operator_.credentialDialog(preset);
    EXPECT_EQ(preset.outcome(), Outcome::Ok);
    EXPECT_EQ(preset.selectedIndex(), 0);
}

}  // namespace
}  // namespace vusk::ui
