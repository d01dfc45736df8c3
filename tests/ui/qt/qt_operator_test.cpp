/*
 * Runs QtOperator against real widgets: each dialog is opened, worked with keys or clicks, and the
 * answer that returns to the caller is checked. Modal calls block, so a test first gives
 * whenModalShown a callback that acts on the dialog while the call is waiting. Layout tests build
 * the input box directly and compare its widgets with the computed geometry. The splash and the
 * busy cursor are not modal; they last as long as the handle that the operator returns.
 */
#include "ui/qt/qt_operator.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <functional>

#include "platform/encoding.h"
#include "support/when_modal_shown.h"
#include "ui/qt/code_entry_dialog.h"
#include "ui/qt/input_box_dialog.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/wait_splash_view.h"
#include "support/qt_leak_suppression.h"


namespace vusk::ui {
namespace {

using test::whenModalShown;

// The operator takes and returns GBK text, while the widgets are compared with Unicode QString
// literals.
std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// QTest::keyClicks takes ASCII only; this types any character as its key text.
void typeText(QWidget& widget, const QString& text) {
    // A QChar is one UTF-16 unit, so a character above U+FFFF would arrive as two separate halves.
    // The text typed in this way here has none.
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Click, &widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class QtOperatorTest : public ::testing::Test {
protected:
    // Creates the QApplication before a test builds its first widget, which Qt requires.
    void SetUp() override { ensureQtApplication(); }
    QtOperator operator_;
};

TEST_F(QtOperatorTest, EnterConfirmsTheTypedText) {
    whenModalShown([](QWidget& modal) {
        // A cast to a reference throws std::bad_cast if some other window is the modal one, so the
        // steps below never act on the wrong dialog.
        auto& dialog = dynamic_cast<InputBoxDialog&>(modal);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"人脸识别"));
        EXPECT_EQ(dialog.edit().selectedText(), QStringLiteral("old"));  // typing replaces it
        typeText(dialog.edit(), QStringLiteral(u"张三12"));
        QTest::keyClick(&dialog.edit(), Qt::Key_Return);
    });
    std::string value = "old";
    // value works both ways: it supplies the preselected text and receives the typed one,
    // converted to GBK.
    EXPECT_TRUE(operator_.InputQueryBox(gbk("人脸识别"), gbk("请确认用户ID，可选择取消"), value));
    EXPECT_EQ(value, gbk("张三12"));
}

TEST_F(QtOperatorTest, EscapeCancelsAndLeavesTheValue) {
    whenModalShown([](QWidget& modal) {
        auto& dialog = dynamic_cast<InputBoxDialog&>(modal);
        QTest::keyClicks(&dialog.edit(), QStringLiteral("typed"));
        QTest::keyClick(&dialog.edit(), Qt::Key_Escape);
    });
    std::string value = "old";
    EXPECT_FALSE(operator_.InputQueryBox("c", "p", value));
    // The typed text is dropped on Escape; value is written only when the dialog is confirmed.
    EXPECT_EQ(value, "old");
}

TEST_F(QtOperatorTest, OkOnAnUneditedValueKeepsAllOfIt) {
    // The edit box takes at most 255 characters, so it cannot show all 300. OK without an edit
    // must return the offered string itself and not the shortened text of the box.
    const std::string offered(300, '7');  // longer than the edit box holds
    whenModalShown([](QWidget& modal) {
        dynamic_cast<InputBoxDialog&>(modal).okButton().click();
    });
    std::string value = offered;
    EXPECT_TRUE(operator_.InputQueryBox("c", "p", value));
    EXPECT_EQ(value, offered);
}

TEST_F(QtOperatorTest, MessageBoxAnswersWithTheButtonPressed) {
    struct Case {
        Buttons buttons;
        // Every lambda has its own type, so std::function is what lets them share one table.
        std::function<void(QMessageBox&)> press;
        Answer answer;
    };
    // Return presses the default button, which is Ok in the first two button sets and Yes in the
    // third. Escape on OkCancel gives Cancel.
    const Case cases[] = {
        {Buttons::Ok, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); }, Answer::Ok},
        {Buttons::OkCancel, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Escape); },
         Answer::Cancel},
        {Buttons::OkCancel, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); },
         Answer::Ok},
        {Buttons::YesNo, [](QMessageBox& b) { b.button(QMessageBox::No)->click(); }, Answer::No},
        {Buttons::YesNo, [](QMessageBox& b) { QTest::keyClick(&b, Qt::Key_Return); },
         Answer::Yes},
    };
    for (const auto& c : cases) {
        // Capturing c by reference is sound because messageBox() below runs the callback and
        // returns within the same loop pass.
        whenModalShown([&c](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            EXPECT_EQ(box.windowTitle(), QStringLiteral(u"认证失败"));
            EXPECT_EQ(box.text(), QStringLiteral(u"请选择认证失败原因！"));
            EXPECT_EQ(box.icon(), QMessageBox::Critical);
            c.press(box);
        });
        // The text comes first and the caption second, the reverse of InputQueryBox, which takes
        // the caption first.
        EXPECT_EQ(operator_.messageBox(gbk("请选择认证失败原因！"), gbk("认证失败"), c.buttons,
                                       Icon::Error),
                  c.answer);
    }
}

TEST_F(QtOperatorTest, InputBoxIsDrawnFromItsLayout) {
    // The constructor alone sets up the layout, so the geometry can be checked without showing the
    // dialog.
    InputBoxDialog dialog({gbk("人脸识别"), gbk("请确认用户ID，可选择取消"), false, "12345"});
    const InputBoxLayout& l = dialog.boxLayout();
    EXPECT_GT(dialog.dialogUnits().cx, 0);
    // The width is 180 horizontal dialog units. With a cx of 7 that is 180 * 7 / 4 = 315 pixels;
    // the real cx depends on the font, so the test computes it.
    EXPECT_EQ(l.clientWidth, mulDiv(180, dialog.dialogUnits().cx, 4));
    EXPECT_EQ(dialog.size(), QSize(l.clientWidth, l.clientHeight));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed border
    EXPECT_EQ(dialog.promptLabel().pos(), QPoint(l.label.left, l.label.top));
    // The layout gives the label an upper limit only, since the label may shrink to the width of
    // its text.
    EXPECT_LE(dialog.promptLabel().width(), l.label.width);
    EXPECT_TRUE(dialog.promptLabel().wordWrap());
    EXPECT_EQ(dialog.edit().geometry(), QRect(l.edit.left, l.edit.top, l.edit.width, l.edit.height));
    EXPECT_EQ(dialog.okButton().geometry(),
              QRect(l.okButton.left, l.okButton.top, l.okButton.width, l.okButton.height));
    EXPECT_EQ(dialog.cancelButton().geometry(),
              QRect(l.cancelButton.left, l.cancelButton.top, l.cancelButton.width,
                    l.cancelButton.height));
    EXPECT_EQ(dialog.font().pixelSize(), 14);
    EXPECT_FALSE(dialog.font().bold());
    EXPECT_EQ(dialog.edit().font().pixelSize(), 16);
    EXPECT_TRUE(dialog.edit().font().bold());
    EXPECT_TRUE(dialog.promptLabel().font().bold());
    EXPECT_EQ(dialog.edit().maxLength(), 255);
    // The offered text starts out selected, so the first key typed replaces it.
    EXPECT_EQ(dialog.edit().selectedText(), QStringLiteral("12345"));
    EXPECT_EQ(dialog.edit().echoMode(), QLineEdit::Normal);
    EXPECT_EQ(dialog.okButton().text(), QStringLiteral(u"确定[&O]"));
    EXPECT_TRUE(dialog.okButton().isDefault());
    EXPECT_EQ(dialog.cancelButton().text(), QStringLiteral(u"取消[&C]"));

    dialog.show();
    QDir().mkpath(QStringLiteral(VUSK_SCREENSHOT_DIR));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(VUSK_SCREENSHOT_DIR "/input_box.png")));
}

TEST_F(QtOperatorTest, LongPromptWrapsAndPushesTheEditDown) {
    const std::string shortPrompt = gbk("请输入");
    std::string longPrompt;
    // Eight copies are joined without spaces, so the label has to break the line inside running
    // Chinese text.
    for (int i = 0; i < 8; ++i) longPrompt += gbk("请确认用户ID，可选择取消");
    InputBoxDialog one({"c", shortPrompt, false, ""});
    InputBoxDialog many({"c", longPrompt, false, ""});
    // Wrapped, the label is as wide as its widest line.
    EXPECT_LE(many.promptLabel().width(), many.boxLayout().label.width);
    EXPECT_GT(many.promptLabel().width(), many.boxLayout().label.width * 3 / 4);
    // More than twice the height of a one-line label means that the long prompt takes at least
    // three lines.
    EXPECT_GT(many.promptLabel().height(), 2 * one.promptLabel().height());
    // The edit sits 5 pixels below the real bottom of the wrapped label, so text height measured
    // wrongly would show up here.
    EXPECT_EQ(many.edit().y(), many.promptLabel().y() + many.promptLabel().height() + 5);
    EXPECT_GT(many.height(), one.height());
    EXPECT_EQ(many.width(), one.width());
}

TEST_F(QtOperatorTest, SecretPromptMasksWithStars) {
    // The dialog is told to mask by the third field. Working that out from the prompt is the job
    // of InputQueryBox, which is not used here.
    InputBoxDialog dialog({gbk("读卡"), gbk("请刷卡"), true, ""});
    EXPECT_EQ(dialog.edit().echoMode(), QLineEdit::Password);
    dialog.show();
    QTest::keyClicks(&dialog.edit(), QStringLiteral("4321"));
    // The character Qt shows for hidden text depends on the style, so the stars are checked
    // literally. value() still returns the plain text.
    EXPECT_EQ(dialog.edit().displayText(), QStringLiteral("****"));
    EXPECT_EQ(dialog.value(), "4321");
    QDir().mkpath(QStringLiteral(VUSK_SCREENSHOT_DIR));
    dialog.grab().save(QStringLiteral(VUSK_SCREENSHOT_DIR "/input_box_masked.png"));
}

TEST_F(QtOperatorTest, WaitSplashStaysOnScreenWhileItsHandleLives) {
    {
        // The handle needs a name: a discarded return value would be destroyed at once and take
        // the splash with it. The braces end its life before the last check.
        Modeless splash = operator_.waitSplash(gbk("请稍候... ..."));
        QWidget* shown = nullptr;
        // The splash is not modal, so whenModalShown cannot deliver it; it is looked up among the
        // visible top-level windows instead.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && dynamic_cast<WaitSplashView*>(w)) shown = w;
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->size(), QSize(650, 350));
        EXPECT_EQ(shown->windowTitle(), QStringLiteral(u"请稍候... ..."));
        EXPECT_TRUE(shown->windowFlags() & Qt::FramelessWindowHint);
        QDir().mkpath(QStringLiteral(VUSK_SCREENSHOT_DIR));
        EXPECT_TRUE(shown->grab().save(QStringLiteral(VUSK_SCREENSHOT_DIR "/wait_splash.png")));
    }
    // Visibility is not asked for here, so a splash that was merely hidden would fail too: the
    // widget must be gone along with its handle.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<WaitSplashView*>(w), nullptr);
}

TEST_F(QtOperatorTest, CodeEntryEnterConfirmsTheScannedTextAndEscapeCancels) {
    whenModalShown([](QWidget& modal) {
        auto& dialog = dynamic_cast<CodeEntryDialog&>(modal);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral(u"电子社保卡扫码"));
        EXPECT_EQ(dialog.size(), QSize(688, 469));
        EXPECT_EQ(dialog.picture().geometry(), QRect(0, 0, 688, 400));
        // Picture and panel fill the dialog exactly: 400 + 69 = 469 pixels in height, both 688
        // wide.
        EXPECT_EQ(dialog.bottomPanel().geometry(), QRect(0, 400, 688, 69));
        EXPECT_EQ(dialog.edit().geometry(), QRect(17, 14, 655, 39));
        EXPECT_EQ(dialog.edit().font().pixelSize(), 24);
        EXPECT_EQ(dialog.focusWidget(), &dialog.edit()) << "the edit takes the focus when shown";
        QTest::keyClicks(&dialog.edit(), QStringLiteral(" QR-123 "));
        // Eight stars for six visible characters and the two spaces around them.
        EXPECT_EQ(dialog.edit().displayText(), QStringLiteral("********"));
        QDir().mkpath(QStringLiteral(VUSK_SCREENSHOT_DIR));
        EXPECT_TRUE(dialog.grab().save(QStringLiteral(VUSK_SCREENSHOT_DIR "/code_entry.png")));
        QTest::keyClick(&dialog.edit(), Qt::Key_Return);
    });
    // The spaces come back too: scanned text is returned exactly as entered, without trimming.
    EXPECT_EQ(operator_.codeEntry(gbk("电子社保卡扫码")), " QR-123 ");

    whenModalShown([](QWidget& modal) {
        auto& dialog = dynamic_cast<CodeEntryDialog&>(modal);
        QTest::keyClicks(&dialog.edit(), QStringLiteral("abc"));
        QTest::keyClick(&dialog.edit(), Qt::Key_Escape);
    });
    // Escape gives nullopt even though "abc" had been typed, so a caller can tell a cancel from an
    // entry.
    EXPECT_EQ(operator_.codeEntry(gbk("电子社保卡扫码")), std::nullopt);
}

TEST_F(QtOperatorTest, BusyCursorIsTheOverrideCursorUntilItsHandleGoes) {
    // Override cursors form a stack in Qt. One left over from earlier would still be there at the
    // end and spoil the last check, so the test stops here if it finds one.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        Modeless busy = operator_.busyCursor();
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The end of the handle's scope must take the cursor off again; otherwise the whole
    // application would keep showing the wait cursor.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vusk::ui
