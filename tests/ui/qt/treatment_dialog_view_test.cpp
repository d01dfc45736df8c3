/*
 * Drives the treatment dialog's widgets with mouse and key events and checks both directions
 * between view and model: what the model holds must appear on screen, and a click must change the
 * model and come back as changed lists. Wherever a view is made here, FormShow has run on its
 * model first. Layout tests measure fonts, geometry and grabbed pixels to find clipped texts or
 * broken frames. The rest covers the modal run through the operator and the claim page's address
 * on its way to the system browser or, where that is built in, an embedded one.
 */
#include "ui/qt/treatment_dialog_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <map>

#include "identification/treatment_dialog.h"
#include "identification/treatment_fixtures.h"
#include "simulator.h"
#include "support/when_modal_shown.h"
#include "ui/qt/claim_page_view.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"

// The library's QApplication lives to the end of the process, and with it
// fontconfig's and the embedded browser's caches, which LeakSanitizer would
// otherwise report at exit.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    // One suppression per line; each matches leaks whose stack passes through a module of that
    // name, so leaks elsewhere are still reported.
    return "leak:libfontconfig.so\nleak:libQt6WebEngineCore.so\n";
}

// Chromium inside Qt WebEngine frees some objects through a base of another
// size, which AddressSanitizer's new/delete interceptors report; the code is
// not ours and not instrumented.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    // Turns off this one check for the whole process; the other address checks stay on.
    return "new_delete_type_mismatch=0";
}

namespace vusk::ui {
namespace {

using identification::TF_display;

void saveScreenshot(QWidget& widget, const char* name) {
    QTest::qWait(20);  // item views lay their items out on a timer
    QDir().mkpath(VUSK_SCREENSHOT_DIR);
    // The ASSERT ends only this helper, so a picture that cannot be saved fails the test but lets
    // its later steps run.
    ASSERT_TRUE(widget.grab().save(QStringLiteral(VUSK_SCREENSHOT_DIR "/") + QString::fromLatin1(name)));
}

// The row's rectangle is in viewport coordinates, so the click must go to the viewport and not to
// the list itself. It lands in the middle of the row, not on the check box. The row must exist.
void clickRow(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// Gives the texts in row order; a partly checked item does not count as checked.
std::vector<QString> checkedTexts(QListWidget& list) {
    std::vector<QString> out;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->checkState() == Qt::Checked) out.push_back(list.item(i)->text());
    return out;
}

// Whether a field shows its whole text: the operator cannot scroll a
// read-only field that takes no focus.
bool showsWholeText(QLineEdit& edit) {
    // Moves the cursor, makes the field scroll to it and returns the cursor's x as painted. The
    // field is left scrolled to the last position asked for.
    const auto cursorX = [&edit](int position) {
        edit.setCursorPosition(position);
        edit.grab();  // a field scrolls to its cursor when it paints
        return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
    };
    // The end is measured before the start. In a field that is wide enough the two lie a full text
    // width apart; in a narrow one scrolling keeps both inside the field. A text of 100 pixels in
    // a field of 80 gives a distance of about 80, which is less than 100, so the answer is false.
    const int end = cursorX(static_cast<int>(edit.text().size())), start = cursorX(0);
    return end - start >= edit.fontMetrics().horizontalAdvance(edit.text());
}

// What a person sees of a grabbed widget: pixels that stand out from its
// background (the colour most of it has).
class Picture {
public:
    // One fixed 32-bit format makes equal colours equal numbers, which the counting below relies
    // on. The image needs at least one pixel, or there is no most frequent colour.
    explicit Picture(const QImage& image) : image_(image.convertToFormat(QImage::Format_RGB32)) {
        std::map<QRgb, int> counts;
        for (int y = 0; y < image_.height(); ++y)
            for (int x = 0; x < image_.width(); ++x) ++counts[image_.pixel(x, y)];
        background_ = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
    }
    bool drawn(int x, int y) const {
        const QRgb c = image_.pixel(x, y);
        // Adds up the differences of the three channels. On a white background a grey of 240
        // differs by 3 * 15 = 45 and counts as drawn, while 242 differs by 39 and does not, so
        // faint shading is ignored.
        return std::abs(qRed(c) - qRed(background_)) + std::abs(qGreen(c) - qGreen(background_)) +
                   std::abs(qBlue(c) - qBlue(background_)) > 40;
    }
    // Rows drawn across most of the width: a frame's top and bottom lines.
    std::vector<int> lines() const {
        std::vector<int> rows;
        for (int y = 0; y < image_.height(); ++y) {
            int count = 0;
            for (int x = 0; x < image_.width(); ++x) count += drawn(x, y) ? 1 : 0;
            // Eight tenths of the width in whole numbers: a group 700 pixels wide needs 560 drawn
            // pixels in the row. The gap that a caption leaves in the top line may take up the
            // rest. A line two pixels thick gives two rows.
            if (count * 10 >= image_.width() * 8) rows.push_back(y);
        }
        return rows;
    }
    // All four bounds are inclusive and must lie inside the image. A range whose end is before its
    // start holds no pixels and gives false.
    bool anyDrawn(int left, int right, int top, int bottom) const {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (drawn(x, y)) return true;
        return false;
    }

private:
    QImage image_;
    QRgb background_ = 0;
};

class TreatmentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureQtApplication();
        dialog_.FormShow();
    }

    // Declared before dialog_, so that it exists before and after the model whose open callback
    // writes to it.
    std::vector<std::string> opened_;
    // The callbacks replace the surroundings: addresses to open are collected instead of reaching
    // a browser, and messages are dropped.
    TF_display dialog_{test::richTreatmentReply(),
                       {.lastHid = [] { return std::string("H4401060001|6"); },
                        .claimPageAddress = [] { return std::string("http://ybonestop.local:8102"); },
                        .open = [this](const std::string& url) { opened_.push_back(url); },
                        .tell = [](const std::string&) {}}};
};

TEST_F(TreatmentViewTest, DrawsTheRichReplyAsTheLayoutSays) {
    TreatmentDialogView view(dialog_);
    view.show();
    EXPECT_EQ(view.windowTitle(), QStringLiteral(u"医保待遇信息"));
    EXPECT_EQ(view.size(), QSize(747, 502));
    EXPECT_EQ(view.field("E_ryxm")->text(), QStringLiteral(u"陈東瑋"));
    EXPECT_EQ(view.field("E_csrq")->text(), QStringLiteral("1990-01-01"));
    EXPECT_EQ(view.field("GRZHYE")->text(), QStringLiteral("880.25"));
    EXPECT_EQ(view.field("DWMC")->text(), QStringLiteral(u"广州某某科技有限公司"));
    EXPECT_EQ(view.field("E_ryxm")->focusPolicy(), Qt::NoFocus);  // skipped by Tab
    EXPECT_TRUE(view.insuranceType(1)->isChecked());
    EXPECT_EQ(view.insuranceType(0)->text(), QStringLiteral(u"390^城乡居民基本医疗保险"));
    EXPECT_EQ(checkedTexts(view.categories()), std::vector{QStringLiteral(u"11^普通门诊")});
    EXPECT_EQ(view.visits().rowCount(), 2);
    EXPECT_EQ(view.visits().item(0, 0)->text(), QStringLiteral(u"全年通用提示"));
    EXPECT_EQ(view.memo().toPlainText(), QStringLiteral(u"职工附加信息"));
    EXPECT_TRUE(view.okButton().isDefault());
    saveScreenshot(view, "treatment_dialog.png");

    // Choosing the other type changes what the dialog shows, so the second picture records a
    // different state from the first.
    QTest::mouseClick(view.insuranceType(0), Qt::LeftButton);
    saveScreenshot(view, "treatment_dialog_major_outpatient.png");
}

TEST_F(TreatmentViewTest, FieldsAndLabelsShowTheirWholeTexts) {
    auto reply = test::richTreatmentReply();
    reply.MSG.HEAD.YHKH = "6222020000000000019";  // bank card numbers run to nineteen digits
    TF_display dialog(reply, {});
    dialog.FormShow();
    TreatmentDialogView view(dialog);
    view.show();
    for (const char* name : {"E_shbzh", "E_SBKH", "E_sfzh", "E_RYZW", "E_ryxm", "E_ryxb", "E_csrq", "E_ICKZT",
                             "E_yhmc", "E_yhkh", "E_result", "GRZHYE", "JBJGDM", "JSJGDM", "DWMC", "DWDM", "KHYH",
                             "YHZH", "JYXK", "WXYY", "CBRQ", "CBZT", "YBSF", "DYLB"}) {
        QLineEdit* edit = view.field(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        EXPECT_TRUE(showsWholeText(*edit)) << name << ": " << edit->text().toStdString();
        // right() is the last column inside the field. In a group 200 pixels wide the frame's line
        // is column 199, so the field may reach 198 at most.
        EXPECT_LT(edit->geometry().right(), edit->parentWidget()->width() - 1) << name;  // inside its group's frame
    }
    for (const QLabel* label : view.findChildren<QLabel*>()) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
            << label->text().toStdString();
    }
}

// The 29-pixel insurance-type group, drawn as a Windows radio group: the
// caption on the frame's top line, every item's indicator and text line whole
// inside the frame, one column of the five each.
TEST_F(TreatmentViewTest, TheTypeGroupShowsItsItemsWholeInsideItsFrame) {
    messages::TI1OutBean reply = test::richTreatmentReply();
    // Adds three types to the reply's own, which fills exactly one row of five.
    for (const char* type : {"A^a", "B^b", "C^c"}) reply.MSG.DETAIL.add().XZDM = type;
    TF_display five(reply, {});
    five.FormShow();
    TreatmentDialogView view(five);
    view.show();
    QWidget& group = *view.insuranceType(0)->parentWidget();
    ASSERT_EQ(group.height(), 29);
    saveScreenshot(group, "treatment_types.png");
    const Picture picture(group.grab().toImage());
    const std::vector<int> lines = picture.lines();
    // With a single row found, front() and back() would be the same line and the checks between
    // them would mean nothing.
    ASSERT_GE(lines.size(), 2u);
    const int top = lines.front(), bottom = lines.back();
    EXPECT_EQ(bottom, group.height() - 1);

    // Starts below any item's top, so the first radio button always replaces it.
    int firstTop = group.height();
    for (int i = 0; i < 5; ++i) {
        QRadioButton* radio = view.insuranceType(i);
        ASSERT_NE(radio, nullptr);
        const QRect r = radio->geometry();
        const int indicator = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, radio);
        EXPECT_GT(r.top(), top) << i;
        EXPECT_LT(r.bottom(), bottom) << i;
        // The taller of the indicator and the text line decides; a button lower than that would
        // cut one of them off.
        EXPECT_GE(r.height(), std::max(indicator, QFontMetrics(radio->font()).height())) << i;
        // Each button must start to the right of the one before it, so no two overlap; the first
        // only has to leave column 0 to the frame.
        EXPECT_GT(r.left(), i == 0 ? 0 : view.insuranceType(i - 1)->geometry().right()) << i;
        EXPECT_LT(r.right(), group.width() - 1) << i;
        // A fifth of the group less 10 pixels for gaps: in a group 700 pixels wide each button
        // needs at least 130.
        EXPECT_GE(r.width(), group.width() / 5 - 10) << i;
        firstTop = std::min(firstTop, r.top());
    }
    // The caption's text reaches above the top line and below it.
    const int captionRight = 8 + QFontMetrics(group.font()).horizontalAdvance(QStringLiteral(u"参保险种"));
    // If the top line were in row 0, the range would end at row -1, hold nothing and fail the
    // check: the caption needs room above the line.
    EXPECT_TRUE(picture.anyDrawn(4, captionRight, 0, top - 1));
    // Stops just above the highest button, so that a button's pixels cannot pass for the
    // caption's.
    EXPECT_TRUE(picture.anyDrawn(4, captionRight, top + 1, firstTop - 1));
}

TEST_F(TreatmentViewTest, ClicksAndTheSpaceKeyReachTheModel) {
    TreatmentDialogView view(dialog_);
    view.show();
    view.activateWindow();
    // Keyboard focus is only settled in an active window, and the next check reads it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    EXPECT_EQ(QApplication::focusWidget(), &view.okButton());  // the preselection leaves it on "关闭"
    QTest::mouseClick(view.insuranceType(0), Qt::LeftButton);
    EXPECT_EQ(dialog_.state().selectedType, 0);
    EXPECT_EQ(checkedTexts(view.diseases()).size(), 3u);  // 门诊大病: every disease
    EXPECT_EQ(view.focusWidget(), &view.okButton());
    // All three diseases were ticked, so this click unticks one. The model must hold the change
    // and the list must show two.
    clickRow(view.diseases(), 1);
    EXPECT_FALSE(dialog_.state().diseases[1].checked);
    EXPECT_EQ(checkedTexts(view.diseases()).size(), 2u);

    clickRow(view.categories(), 0);
    EXPECT_TRUE(dialog_.state().categories[0].checked);
    EXPECT_EQ(checkedTexts(view.diseases()), std::vector{QStringLiteral(u"J00^感冒")});
    // Moves the current row without ticking it; the space key then toggles that row. Afterwards it
    // is the only category ticked, so the earlier choice has been given up.
    view.categories().setCurrentRow(1);
    QTest::keyClick(&view.categories(), Qt::Key_Space);
    EXPECT_TRUE(dialog_.state().categories[1].checked);
    EXPECT_EQ(checkedTexts(view.categories()), std::vector{QStringLiteral(u"14^门诊大病")});

    QTest::mouseClick(&view.claimButton(), Qt::LeftButton);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_NE(opened_[0].find("&yydm=H44010600012"), std::string::npos);
}

TEST_F(TreatmentViewTest, ManyTypesGrowTheDialogARowPerFive) {
    messages::TI1OutBean reply;
    for (int i = 0; i < 12; ++i) reply.MSG.DETAIL.add().XZDM = "T" + std::to_string(i) + "^type";
    TF_display many(reply, {});
    many.FormShow();
    TreatmentDialogView view(many);
    // Twelve types need three rows of five. The first row fits in the plain height of 502 and each
    // of the other two adds 18 pixels, which makes 538.
    EXPECT_EQ(view.size(), QSize(747, 502 + 2 * 18));
    ASSERT_NE(view.insuranceType(11), nullptr);
    QTest::mouseClick(view.insuranceType(11), Qt::LeftButton);
    EXPECT_EQ(many.state().selectedType, 11);
}

TEST_F(TreatmentViewTest, OkAcceptsAndTheCloseBoxRejects) {
    QtOperator op;
    // Set up before the modal call, which does not return until the dialog ends. A modal of
    // another class makes the cast throw.
    test::whenModalShown([](QWidget& modal) {
        auto& view = dynamic_cast<TreatmentDialogView&>(modal);
        QTest::keyClick(&view, Qt::Key_Escape);  // no cancel button: Escape closes nothing
        EXPECT_TRUE(view.isVisible());
        QTest::mouseClick(&view.okButton(), Qt::LeftButton);
    });
    EXPECT_TRUE(op.treatmentDialog(dialog_));
    // The same model is run a second time; this time the window is closed without the OK button,
    // and the result must be false.
    test::whenModalShown([](QWidget& modal) { modal.close(); });
    EXPECT_FALSE(op.treatmentDialog(dialog_));
}

// Catches what QDesktopServices would give the system browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public slots:
    // Qt calls this by its name through the meta-object system, hence the slot, Q_OBJECT and the
    // .moc include at the end of the file.
    void open(const QUrl& url) { urls.push_back(url); }

public:
    std::vector<QUrl> urls;
};

TEST(ClaimPage, TheSystemBrowserGetsTheEncodedAddress) {
    ensureQtApplication();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher, "open");
    // The name is already percent-encoded. Encoding it again would turn %E9 into %25E9, and the
    // comparison at the end would fail.
    const std::string url = "http://ybonestop.local:8102?name=%E9%99%88&idCard=1&yydm=H1";
    EXPECT_TRUE(openInSystemBrowser(claimPageQUrl(url)));
    // The handler points to an object on this stack. It is removed before the next ASSERT, which
    // may return early and would leave the handler behind.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0].toString(QUrl::FullyEncoded).toStdString(), url);
}

#if VUSK_WITH_WEBENGINE
TEST(ClaimPage, TheEmbeddedBrowserLoadsThePageOffTheRecord) {
    ensureQtApplication();
    sim::Simulator sim;
    sim.start();
    ClaimPageWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral(u"一站式结算【报案】"));
    // An off-the-record profile keeps cookies and cache in memory, so patient data in the address
    // is not left on disk by the browser.
    EXPECT_TRUE(window.profile().isOffTheRecord());
    window.show();
    // The spy has to listen before the page is asked for, or a quick load could finish unnoticed.
    QSignalSpy loaded(&window.browser(), &QWebEngineView::loadFinished);
    window.navigate(claimPageQUrl(sim.baseUrl() + "/claim?name=%E9%99%88%E6%9D%B1%E7%91%8B&idCard=440106199001011234&yydm=H4401060001"));
    // Returns as soon as the signal arrives; 30 seconds is only the upper limit.
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.takeFirst().at(0).toBool());
    const auto visits = sim.service<sim::ClaimPageService>().visits();
    // Exactly one visit: a page loaded twice would report the claim twice. The fields arrive
    // decoded, so the encoded name is compared as plain characters.
    ASSERT_EQ(visits.size(), 1u);
    EXPECT_EQ(visits[0].name, "陈東瑋");
    EXPECT_EQ(visits[0].idCard, "440106199001011234");
    EXPECT_EQ(visits[0].yydm, "H4401060001");
    QTest::qWait(500);  // let the page paint
    saveScreenshot(window, "claim_page.png");
}
#endif

}  // namespace
}  // namespace vusk::ui

#include "treatment_dialog_view_test.moc"
