#include "identification/video_form.h"

#include <gtest/gtest.h>

#include "backend/base64.h"
#include "identification/face_picture.h"
#include "identification/face_requests.h"
#include "identification/face_fakes.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "support/temp_root.h"
#include "ui/still_camera.h"

namespace vusk::identification {
namespace {

using test::FakeOperator;
using test::FakeService;
using ui::ModalResult;

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

platform::RgbImage gradient(int width, int height) {
    platform::RgbImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.pixel(x, y)[0] = static_cast<std::uint8_t>(x ^ y);
    return image;
}

class VideoForm : public ::testing::Test {
protected:
    void SetUp() override {
        pictures_ = root_.native("pictures");
        std::filesystem::create_directories(pictures_);
        vusk::test::writeFile(pictures_ / "desk.bmp", platform::encodeBmp(gradient(640, 480)));
        vusk::test::writeFile(pictures_ / "door.bmp", platform::encodeBmp(gradient(320, 240)));
        vusk::test::writeFile(root_.native("c/windows/system32/vusk.ini"),
                              gbk("[医保电子凭证]\r\n机构ID=H4401\r\n[医保读卡]\r\n"
                                  "人脸实名认证查询地址=http://127.0.0.1:1/QueryFaceDetectionResult\r\n"));
    }
    vusk::test::TempRoot root_;
    std::filesystem::path pictures_;
};

TEST_F(VideoForm, CreateReadsTheSettingsFileAndEnumeratesDevices) {
    FakeOperator op;
    ui::StillCamera camera(pictures_);
    TVideoForm form(op, camera, FakeService().poster());
    EXPECT_EQ(form.orgId, "H4401");
    EXPECT_EQ(form.faceUrl, "http://127.0.0.1:1/faceDetection");
    EXPECT_EQ(form.deviceNames(), (std::vector<std::string>{"desk", "door"}));
    EXPECT_FALSE(form.success);
    EXPECT_EQ(form.failMsg, gbk("用户放弃认证"));

    std::filesystem::remove(root_.native("c/windows/system32/vusk.ini"));
    form.LoadSettings();
    EXPECT_EQ(form.orgId, "");
    EXPECT_EQ(form.faceUrl, "http://ybonestop.local:8487/faceDetection");
    EXPECT_FALSE(std::filesystem::exists(root_.native("c/windows/system32/vusk.ini"))) << "nothing written";
}

TEST_F(VideoForm, TimerStartsDeviceZeroMenuOthersCloseStopsIt) {
    FakeOperator op;
    ui::StillCamera camera(pictures_);
    {
        TVideoForm form(op, camera, FakeService().poster());
        form.FormShow();
        EXPECT_TRUE(form.timerEnabled());
        EXPECT_EQ(form.timerInterval(), 500);
        EXPECT_FALSE(camera.latestFrame());
        form.Timer1Timer();
        EXPECT_FALSE(form.timerEnabled());
        EXPECT_EQ(camera.latestFrame()->width, 640);
        form.SelectDevice(1);
        EXPECT_EQ(camera.latestFrame()->width, 320);
        form.FormCloseQuery();
        EXPECT_FALSE(camera.latestFrame());
        EXPECT_FALSE(form.success);
        EXPECT_EQ(form.failMsg, gbk("用户放弃认证"));
        form.SelectDevice(0);
    }
    EXPECT_FALSE(camera.latestFrame()) << "the form's end stops the camera";
}

TEST_F(VideoForm, PressOutcomes) {
    const std::string mismatch = "{\"code\":1,\"message\":\"" +
                                 backend::EncodeBase64(platform::gbkToUtf8(gbk("人脸比对不通过"))) +
                                 "\",\"data\":\"d-9\"}";
    const std::vector<std::string> posting = {gbk("1、获取图像"), gbk("2、读卡扫码"), gbk("3、图像转换"),
                                              gbk("4、认证请求")};
    auto with = [&](std::string last) {
        auto lines = posting;
        lines.push_back(gbk(last.c_str()));
        return lines;
    };
    using Reason = std::function<void(ui::ReasonDialogController&)>;
    const Reason tickFirstAndLast = [](ui::ReasonDialogController& d) {
        d.setChecked(0, true);
        d.setChecked(2, true);
        d.Button1Click();
    };
    const Reason cancel = [](ui::ReasonDialogController& d) { d.Button2Click(); };
    const Reason noneTickedThenClose = [](ui::ReasonDialogController& d) {
        d.Button1Click();
        EXPECT_EQ(d.modalResult(), ModalResult::None) << "the dialog stays open";
        d.FormClose();
    };
    struct Box {
        std::string text, caption;
    };
    const struct Case {
        const char* name;
        FakeService::Reply reply;
        Reason reason;
        bool started;
        bool success;
        std::string failMsg;
        ModalResult modal;
        std::vector<Box> boxes;
        std::vector<std::string> lines;
        size_t posts;
    } cases[] = {
        {"code 0", {true, "{\"code\":0}"}, nullptr, true, true, gbk("用户放弃认证"), ModalResult::Ok,
         {{gbk("实名认证成功完成！"), gbk("认证成功")}}, with("5、认证完成"), 1},
        {"mismatch then reason", {true, mismatch}, tickFirstAndLast, true, true, gbk("用户放弃认证"),
         ModalResult::Ok, {}, posting, 2},
        {"mismatch then cancel", {true, mismatch}, cancel, true, false, gbk("人脸比对不通过"),
         ModalResult::Cancel, {}, with("5、认证失败"), 1},
        {"mismatch, none ticked", {true, mismatch}, noneTickedThenClose, true, false, gbk("人脸比对不通过"),
         ModalResult::Cancel, {{gbk("请选择认证失败原因！"), gbk("认证失败")}}, with("5、认证失败"), 1},
        {"plain word", {true, "success"}, nullptr, true, false, gbk("用户放弃认证"), ModalResult::Cancel,
         {{"success", gbk("认证失败")}}, posting, 1},
        {"missing code", {true, "{\"message\":\"5Lq6\"}"}, nullptr, true, false, gbk("用户放弃认证"),
         ModalResult::Cancel, {{"{\"message\":\"5Lq6\"}", gbk("认证失败")}}, posting, 1},
        {"failed post", {false, gbk("调用接口错误:Couldn't connect to server")}, nullptr, true, false,
         gbk("用户放弃认证"), ModalResult::Cancel, {{gbk("调用接口错误:Couldn't connect to server"), gbk("认证失败")}},
         posting, 1},
        {"no frame", {true, "{\"code\":0}"}, nullptr, false, false, gbk("用户放弃认证"), ModalResult::None,
         {{gbk("未获取到摄像头图像"), gbk("认证失败")}}, {gbk("1、获取图像")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOperator op;
        if (c.reason) op.onReason = c.reason;
        FakeService service({c.reply});
        ui::StillCamera camera(pictures_);
        TVideoForm form(op, camera, service.poster());
        form.psnName = gbk("张三");
        form.certNo = " 440101199001011234 ";
        form.FormShow();
        if (c.started) form.Timer1Timer();
        form.SnapShotClick();

        EXPECT_EQ(form.success, c.success);
        EXPECT_EQ(form.failMsg, c.failMsg);
        EXPECT_EQ(form.modalResult(), c.modal);
        EXPECT_EQ(form.infoLines(), c.lines);
        ASSERT_EQ(op.boxes.size(), c.boxes.size());
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(op.boxes[i].text, c.boxes[i].text);
            EXPECT_EQ(op.boxes[i].caption, c.boxes[i].caption);
        }
        ASSERT_EQ(service.posts.size(), c.posts);
        EXPECT_EQ(op.busyNow, 0);
        if (c.posts == 0) continue;
        EXPECT_EQ(op.busyTimes, 1) << "the wait cursor during the detection post";
        const platform::RgbImage cut = cutFaceRegion(gradient(640, 480));
        EXPECT_EQ(form.picture(), cut);
        EXPECT_EQ(service.posts[0].address, "http://127.0.0.1:1/faceDetection");
        EXPECT_EQ(service.posts[0].body,
                  faceDetectionBody("H4401", "440101199001011234", gbk("张三"), facePictureBase64(cut)));
        if (c.posts == 2) {
            EXPECT_EQ(service.posts[1].address, "http://127.0.0.1:1/updateFaceDetectionResult");
            EXPECT_EQ(service.posts[1].body, "{\"id\":\"d-9\",\"reason\":\"" +
                                                 gbk("（门诊）本人面部相差较大 （特病）患者直系家属代为开药") + "\"}");
        }
    }
}

TEST_F(VideoForm, RefreshesTheViewAtEveryProgressLine) {
    struct CountingView : ui::VideoFormView {
        std::vector<size_t> seen;
        const ui::VideoFormController* form = nullptr;
        void refresh() override { seen.push_back(form->infoLines().size()); }
    } view;
    FakeOperator op;
    FakeService service;
    ui::StillCamera camera(pictures_);
    TVideoForm form(op, camera, service.poster());
    view.form = &form;
    form.setView(&view);
    form.Timer1Timer();
    form.SnapShotClick();
    EXPECT_EQ(view.seen, (std::vector<size_t>{1, 1, 2, 3, 4, 5}));  // the picture's refresh after line 1
}

TEST_F(VideoForm, LongFailureTextsAreCutForTheBox) {
    const std::string longWord(5000, 'x');
    FakeOperator op;
    FakeService service({{true, "{\"code\":3,\"message\":\"" + backend::EncodeBase64(longWord) + "\"}"}});
    ui::StillCamera camera(pictures_);
    TVideoForm form(op, camera, service.poster());
    form.Timer1Timer();
    form.SnapShotClick();
    EXPECT_EQ(form.failMsg, std::string(2000, 'x'));
}

}  // namespace
}  // namespace vusk::identification
