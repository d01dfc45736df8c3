// The camera form and the reason dialog on screen (offscreen), driven through
// their logic; each writes its picture into the build's screenshots folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include "identification/face_fakes.h"
#include "identification/reason_form.h"
#include "identification/video_form.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "support/temp_root.h"
#include "support/when_modal_shown.h"
#include "ui/qt/qt_application.h"
#include "ui/qt/qt_operator.h"
#include "ui/qt/reason_dialog.h"
#include "ui/qt/video_form.h"
#include "ui/still_camera.h"

// The library's QApplication lives to the end of the process, and with it
// fontconfig's caches, which LeakSanitizer would otherwise report at exit.
// Qt Multimedia's device list keeps PulseAudio's context to the end too.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    // LeakSanitizer finds this hook by its name, hence the C linkage and the visibility attribute;
    // it reads one suppression per line.
    return "leak:libfontconfig.so\nleak:libpulse.so\n";
}

namespace vusk::identification {
namespace {

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

QString screenshot(const char* name) {
    // mkpath makes missing parent folders too and succeeds when the folder already exists, so each
    // test may ask for a path without preparing anything.
    QDir().mkpath(QStringLiteral(VUSK_SCREENSHOT_DIR));
    return QStringLiteral(VUSK_SCREENSHOT_DIR "/") + QString::fromLatin1(name);
}

// A desk scene with a face where the form's cut expects one.
platform::RgbImage deskScene() {
    platform::RgbImage image(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            // An ellipse centred on (422, 230) with half-axes 120 and 160, so it spans about x 302
            // to 542 and y 70 to 390; the eyes are discs of radius about 12 inside it.
            const double dx = (x - 422) / 120.0, dy = (y - 230) / 160.0;
            const bool face = dx * dx + dy * dy < 1;
            const bool eye = ((x - 380) * (x - 380) + (y - 190) * (y - 190) < 150) ||
                             ((x - 465) * (x - 465) + (y - 190) * (y - 190) < 150);
            // The eye is tested first because it lies inside the face. The background gradient
            // stays within a byte: 60 + 639 / 8 is 139 and 90 + 479 / 8 is 149.
            p[0] = eye ? 40 : face ? 236 : static_cast<std::uint8_t>(60 + x / 8);
            p[1] = eye ? 40 : face ? 196 : static_cast<std::uint8_t>(90 + y / 8);
            p[2] = eye ? 40 : face ? 170 : 140;
        }
    return image;
}

// The Qt operator, but its message boxes are answered (and the form behind
// them photographed) without being shown.
class PhotographingOperator : public ui::QtOperator {
public:
    std::vector<std::string> boxes;
    QString photo;

protected:
    ui::Answer showMessageBox(const ui::MessageBoxRequest& request) override {
        boxes.push_back(request.text);
        if (photo.isEmpty()) return ui::Answer::Ok;
        // The box comes up while the camera form is still open, so this is the moment to grab it;
        // hidden forms and other windows are passed over.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<ui::VideoFormDialog*>(widget);
            if (form != nullptr && form->isVisible()) {
                EXPECT_TRUE(form->grab().save(photo));
            }
        }
        return ui::Answer::Ok;
    }
};

class FaceFormsOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt needs its application object before the first widget is built.
        ui::ensureQtApplication();
        pictures_ = root_.native("pictures");
        std::filesystem::create_directories(pictures_);
        vusk::test::writeFile(pictures_ / gbk("前台摄像头").c_str(), "");  // not a .bmp: no device
        vusk::test::writeFile(pictures_ / "front_desk.bmp", platform::encodeBmp(deskScene()));
    }
    vusk::test::TempRoot root_;
    std::filesystem::path pictures_;
};

TEST_F(FaceFormsOnScreen, CameraFormPreviewsCutsAndPasses) {
    PhotographingOperator op;
    op.photo = screenshot("video_form.png");
    ui::StillCamera camera(pictures_);
    test::FakeService service({{true, "{\"code\":0,\"message\":\"\",\"data\":\"FD1\"}"}});
    TVideoForm form(op, camera, service.poster());
    form.psnName = gbk("张三");
    form.certNo = "440101199001011234";
    ui::VideoFormDialog dialog(form);
    // ASSERT rather than EXPECT, since the next line indexes the first action.
    ASSERT_EQ(dialog.devicesMenu().actions().size(), 1);
    EXPECT_EQ(dialog.devicesMenu().actions()[0]->text(), QStringLiteral("front_desk"));
    dialog.show();
    QTRY_VERIFY_WITH_TIMEOUT(camera.latestFrame().has_value(), 3000);  // the 500 ms timer started device 0
    // A frame in the camera is not yet a frame on the form, so the preview is awaited separately
    // before the click.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.videoWindow().pixmap().isNull(), 3000);

    // The click runs the whole check before it returns, because the service answers at once and
    // the box is answered without being shown; the results can be read right below.
    dialog.snapShotButton().click();
    EXPECT_EQ(op.boxes, std::vector<std::string>{gbk("实名认证成功完成！")});
    EXPECT_TRUE(form.success);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(camera.latestFrame()) << "closing stops the camera";
    EXPECT_EQ(dialog.infoMemo().toPlainText().split('\n').size(), 5);
    // Code 0 needs no reason, so the detection post stays the single one.
    EXPECT_EQ(service.posts.size(), 1u);
    EXPECT_TRUE(QFile::exists(op.photo));
}

TEST_F(FaceFormsOnScreen, QtOperatorRunsTheCameraFormModally) {
    PhotographingOperator op;
    ui::StillCamera camera(pictures_);
    test::FakeService service({{true, "{\"code\":1,\"message\":\"\",\"data\":\"FD2\"}"}});
    TVideoForm form(op, camera, service.poster());
    bool reasonShown = false;
    // videoForm blocks until the form closes, so what is to happen inside it is registered
    // beforehand. The same holds for the inner handler: the click that leads to the reason dialog
    // returns after that dialog is gone.
    vusk::test::whenDialogShown<ui::VideoFormDialog>([&](ui::VideoFormDialog& dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(camera.latestFrame().has_value(), 3000);
        vusk::test::whenDialogShown<ui::ReasonDialog>([&](ui::ReasonDialog& reason) {
            reasonShown = true;
            // One tick is enough, but without it OK would be refused and the dialog would stay
            // open.
            reason.checkList().item(1)->setCheckState(Qt::Checked);
            reason.okButton().click();
        });
        dialog.snapShotButton().click();
    });
    op.videoForm(form);
    EXPECT_TRUE(reasonShown);
    EXPECT_TRUE(form.success) << "a recorded reason passes the mismatch";
    // One post for the picture, answered with code 1, and one for the reason.
    EXPECT_EQ(service.posts.size(), 2u);
    EXPECT_FALSE(camera.latestFrame());
}

TEST_F(FaceFormsOnScreen, ClosingTheCameraFormFailsTheCheck) {
    PhotographingOperator op;
    // SetUp does not create this folder, so the camera lists no device and no frame can arrive.
    ui::StillCamera camera(root_.native("no cameras"));
    test::FakeService service;
    TVideoForm form(op, camera, service.poster());
    ui::VideoFormDialog dialog(form);
    EXPECT_TRUE(dialog.devicesMenu().actions().empty());
    dialog.show();
    dialog.snapShotButton().click();
    EXPECT_EQ(op.boxes, std::vector<std::string>{gbk("未获取到摄像头图像")});
    EXPECT_TRUE(dialog.isVisible()) << "no frame: the form stays open";
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "the form has no cancel button: Escape does not close it";
    // Closing the window counts as giving up: success stays false and failMsg says that the user
    // abandoned the check.
    dialog.close();
    EXPECT_FALSE(form.success);
    EXPECT_EQ(form.failMsg, gbk("用户放弃认证"));
    EXPECT_TRUE(service.posts.empty());
}

TEST_F(FaceFormsOnScreen, ReasonDialogTicksAndPosts) {
    PhotographingOperator op;
    test::FakeService service;
    TF_reason reason(op, service.poster());
    reason.DetectionId = "FD7";
    // The address the reason goes to is derived from this one: faceDetection at its end becomes
    // updateFaceDetectionResult.
    reason.FaceUrl = "http://127.0.0.1:1/faceDetection";
    ui::ReasonDialog dialog(reason);
    dialog.show();
    dialog.okButton().click();
    EXPECT_EQ(op.boxes, std::vector<std::string>{gbk("请选择认证失败原因！")});
    EXPECT_TRUE(dialog.isVisible());

    // Items 0 and 2 are indexed below, hence the ASSERT on the count.
    ASSERT_EQ(dialog.checkList().count(), 3);
    dialog.checkList().item(0)->setCheckState(Qt::Checked);
    dialog.checkList().item(2)->setCheckState(Qt::Checked);
    // Grabbed before OK is clicked, because that click closes the dialog.
    EXPECT_TRUE(dialog.grab().save(screenshot("reason.png")));
    dialog.okButton().click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(reason.modalResult(), ui::ModalResult::Ok);
    ASSERT_EQ(service.posts.size(), 1u);
    EXPECT_EQ(service.posts[0].address, "http://127.0.0.1:1/updateFaceDetectionResult");
    // The two ticked texts go out in list order with one blank between them, in GBK; the unticked
    // item 1 is absent.
    EXPECT_EQ(service.posts[0].body,
              "{\"id\":\"FD7\",\"reason\":\"" + gbk("（门诊）本人面部相差较大 （特病）患者直系家属代为开药") + "\"}");
}

TEST_F(FaceFormsOnScreen, ReasonDialogCloseBoxCancels) {
    PhotographingOperator op;
    test::FakeService service;
    TF_reason reason(op, service.poster());
    ui::ReasonDialog dialog(reason);
    dialog.show();
    // With an item ticked, OK would post; the close box must discard the tick and post nothing.
    dialog.checkList().item(1)->setCheckState(Qt::Checked);
    dialog.close();
    EXPECT_EQ(reason.modalResult(), ui::ModalResult::Cancel);
    EXPECT_TRUE(service.posts.empty());
}

}  // namespace
}  // namespace vusk::identification
