// The face checks of J1 and J21 on the invoke road in process (settings load,
// envelope, dispatcher, the identity handler, the installed face checks)
// against vusk-sim's face services: a typed identity number read, a still
// camera in place of the workstation's, the scripted operator, and a recorder
// in place of the polls' sleep.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/settings.h"
#include "library/invoke_core.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "platform/sleep.h"
#include "simulator.h"
#include "support/clock_fixture.h"
#include "support/settings_file.h"
#include "support/temp_root.h"
#include "support/working_folder.h"
#include "ui/camera_source.h"
#include "ui/current_operator.h"
#include "ui/scripted/scripted_operator.h"
#include "ui/still_camera.h"

namespace vusk {
namespace {

using platform::gbkToUtf8;
using platform::utf8ToGbk;

const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"GBK\"?>";

std::string request(const std::string& app) {
    return kDeclaration + "<DATA><HEAD><VER>1.0</VER><APP>" + app +
           "</APP><WorkDate>20240630</WorkDate></HEAD><MSG><HEAD><PWD>1</PWD></HEAD></MSG></DATA>";
}

// The credential dialog's typed identity number and name: an infant's, as
// only those may be read that way.
std::string typedRead(const std::string& certNo) {
    return "credential: 6 \"" + certNo + "\" \"张三\"\n";
}

class FaceRoad : public ::testing::Test {
protected:
    void SetUp() override {
        const auto pictures = root.native("pictures");
        std::filesystem::create_directories(pictures);
        test::writeFile(pictures / "front_desk.bmp", platform::encodeBmp(platform::RgbImage(640, 480)));
        ui::setCameraForTesting(std::make_shared<ui::StillCamera>(pictures));
        ui::setOperatorForTesting(op);
        platform::setSleepForTesting([this](int ms) { sleeps.push_back(ms); });
        sim.start();
        core::LoadSettings();  // a complete settings file first
        test::writeSetting(&core::TSettings::TokenServiceAddress, sim.baseUrl());
        test::writeSetting(&core::TSettings::FaceServiceAddress, sim.baseUrl() + sim::FaceService::kSendMessagePath);
        test::writeSetting(&core::TSettings::FaceQueryAddress, sim.baseUrl() + sim::FaceService::kQueryPath);
    }
    void TearDown() override {
        platform::setSleepForTesting({});
        ui::setOperatorForTesting(nullptr);
        ui::setCameraForTesting(nullptr);
    }

    void switches(bool camera, bool remote) {
        test::writeSetting(&core::TSettings::PcFaceCheckSwitch, camera ? "true" : "false");
        test::writeSetting(&core::TSettings::FaceCheckSwitch, remote ? "true" : "false");
    }
    std::string invoke(const std::string& biztype) {
        return library::invokeRequest("{functionname:'bizbuss',params:{hid:'H4401060001',biztype:'" + biztype +
                                      "',ip:'127.0.0.1',indata:'" + request(biztype == "J21" ? "J1" : biztype) + "'}}")
            .reply;
    }
    std::vector<std::string> boxes() const {
        std::vector<std::string> texts;
        for (const auto& shown : op->shown())
            if (const auto* box = std::get_if<ui::MessageBoxRequest>(&shown.request)) texts.push_back(gbkToUtf8(box->text));
        return texts;
    }
    sim::FaceService& face() { return sim.service<sim::FaceService>(); }
    std::vector<std::string> queryTypes() {
        std::vector<std::string> types;
        for (const auto& q : face().queries()) types.push_back(q.type);
        return types;
    }

    test::TempRoot root;
    test::WorkingFolder folder{root.path()};  // the credential dialog's list.file
    test::FixedClock clock{test::localTimePoint(2024, 6, 30, 10, 0, 0)};
    sim::Simulator sim;
    std::shared_ptr<ui::ScriptedOperator> op = std::make_shared<ui::ScriptedOperator>();
    std::vector<int> sleeps;
};

TEST_F(FaceRoad, BothChecksPassInJ1AndThePassCarriesOverToJ21) {
    switches(true, true);
    op->setScript(typedRead("44010620240115004X") +
                  "camera: snap\nmessage: ok\n"  // 实名认证成功完成！
                  "input: U-77\nmessage: ok\n"   // the user id changed; 实名认证成功
                  + typedRead("44010620240115004X") + "camera: snap\nmessage: ok\n");
    const std::string j1 = invoke("J1");
    EXPECT_NE(j1.find("<ErrCode>0</ErrCode>"), std::string::npos) << gbkToUtf8(j1);
    EXPECT_NE(j1.find("<Token>"), std::string::npos);

    const auto detections = face().detections();
    ASSERT_EQ(detections.size(), 1u);
    EXPECT_EQ(detections[0].certNo, "44010620240115004X");
    EXPECT_EQ(detections[0].psnName, "张三");
    EXPECT_EQ(detections[0].fixmedinsCode, "");
    EXPECT_EQ(detections[0].picture.size(), 509850u);
    EXPECT_EQ(detections[0].width, 385);
    const auto requests = face().authRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].decrypted);
    EXPECT_EQ(requests[0].innerText,
              utf8ToGbk("{\"id\": \"U-77\",\"name\": \"张三\",\"certno\": \"44010620240115004X\",\"content\": \"\"}"));
    EXPECT_EQ(test::readSetting(&core::TSettings::FaceUserId), "U-77");
    EXPECT_EQ(queryTypes(), (std::vector<std::string>{"2", "1"}));
    EXPECT_TRUE(sleeps.empty());
    EXPECT_EQ(boxes(), (std::vector<std::string>{"实名认证成功完成！", "实名认证成功"}));

    // The same person again, as J21: passed today, so nothing is sent and nothing shown.
    const std::string j21 = invoke("J21");
    EXPECT_NE(j21.find("<ErrCode>0</ErrCode>"), std::string::npos) << gbkToUtf8(j21);
    EXPECT_EQ(j21.find("<Token>"), std::string::npos);
    EXPECT_EQ(face().detections().size(), 2u);
    EXPECT_EQ(face().authRequests().size(), 1u);
    EXPECT_EQ(queryTypes(), (std::vector<std::string>{"2", "1", "2"}));
    EXPECT_EQ(op->remainingAnswers(), 0u);
}

TEST_F(FaceRoad, EachFailedCheckTurnsTheSuccessIntoErrCodeOne) {
    switches(true, true);
    const struct {
        const char* certNo;  // a person of its own per case: the service remembers passes
        bool mismatch;
        bool remotePass;
        const char* script;  // after the read
        const char* errCode;
        std::vector<std::string> boxes;
    } cases[] = {
        {"440106202401150011", true, true, "camera: snap\nreason: cancel\nmessage: ok\ninput: keep\nmessage: ok\n",
         "<ErrCode>1</ErrCode>", {"人脸比对不一致", "实名认证成功"}},
        {"440106202401150022", true, true, "camera: snap\nreason: 1 3\ninput: keep\nmessage: ok\n",
         "<ErrCode>0</ErrCode>", {"实名认证成功"}},
        {"440106202401150033", false, false, "camera: snap\nmessage: ok\ninput: keep\nmessage: ok\n",
         "<ErrCode>1</ErrCode>", {"实名认证成功完成！", "实名认证失败"}},
        {"440106202401150044", false, true, "camera: close\nmessage: ok\ninput: keep\nmessage: ok\n",
         "<ErrCode>1</ErrCode>", {"用户放弃认证", "实名认证成功"}},
    };
    size_t boxesBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.certNo);
        face().setMismatch(c.mismatch);
        face().setVerdict(c.certNo, {.pass = c.remotePass});
        op->setScript(typedRead(c.certNo) + c.script);
        const std::string reply = invoke("J1");
        EXPECT_NE(reply.find(c.errCode), std::string::npos) << gbkToUtf8(reply);
        const std::vector<std::string> all = boxes();
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(boxesBefore), all.end()), c.boxes);
        boxesBefore = all.size();
        EXPECT_EQ(op->remainingAnswers(), 0u);
    }
    const auto reasons = face().reasons();
    ASSERT_EQ(reasons.size(), 1u) << "only the recorded reason is posted";
    EXPECT_EQ(reasons[0].id, "FD000002");
    EXPECT_EQ(reasons[0].reason, "（门诊）本人面部相差较大 （特病）患者直系家属代为开药");
}

TEST_F(FaceRoad, PendingResultsArePolledThreeSecondsApartElevenTimesAtMost) {
    switches(false, true);
    face().setVerdict("440106202401150055", {.pass = true, .pendingPolls = 2});
    face().setVerdict("440106202401150066", {.pass = true, .pendingPolls = 20});
    op->setScript(typedRead("440106202401150055") + "input: keep\nmessage: ok\n" + typedRead("440106202401150066") +
                  "input: keep\nmessage: ok\n");

    EXPECT_NE(invoke("J1").find("<ErrCode>0</ErrCode>"), std::string::npos);
    EXPECT_EQ(queryTypes(), (std::vector<std::string>{"2", "1", "1", "1"}));
    EXPECT_EQ(sleeps, (std::vector<int>{3000, 3000}));

    sleeps.clear();
    const std::string stillPending = invoke("J1");
    EXPECT_NE(stillPending.find("<ErrCode>1</ErrCode>"), std::string::npos) << gbkToUtf8(stillPending);
    const auto queries = face().queries();
    std::vector<int> results;
    for (size_t i = 4; i < queries.size(); ++i) results.push_back(queries[i].result);
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})) << "type 2, then eleven pending polls";
    ASSERT_GE(sleeps.size(), 10u) << "a wait between each two polls";
    for (const int ms : sleeps) EXPECT_EQ(ms, 3000);
    EXPECT_EQ(boxes().back(), "实名认证失败");
}

}  // namespace
}  // namespace vusk
