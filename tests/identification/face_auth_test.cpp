/*
 * Checks the face authentication steps that follow a card read: asking for a verdict, and sending
 * an encrypted request under a user id the operator confirms. FakeService records posts and
 * returns set answers, and FakeOperator supplies the typed id and counts busy displays, so no
 * network or screen is involved. The name and number come from the reply prepared in SetUp. The
 * user id lives both in the settings and in the ini file, and the tests watch the two together.
 */
#include "identification/face_auth.h"

#include <gtest/gtest.h>

#include <memory>

#include "backend/base64.h"
#include "core/settings.h"
#include "face_service.h"
#include "identification/face_fakes.h"
#include "identification/face_requests.h"
#include "json/reader.h"
#include "platform/encoding.h"
#include "platform/ini_file.h"
#include "support/clock_fixture.h"
#include "support/temp_root.h"

namespace vusk::identification {
namespace {

using test::FakeOperator;
using test::FakeService;

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// The face service's side, as the simulator decrypts.
std::string decryptWithServiceKey(const std::string& base64) {
    // A failed decryption yields a visible marker, so the comparison fails with readable text
    // instead of an exception.
    return sim::decryptWithFaceServiceKey(base64).value_or("<decrypt failed>");
}

// The `data` of a request body as the service reads it (JSON-decoded).
std::string dataOf(const std::string& body) {
    // Parsing turns each escaped line feed back into a real one, which gives the Base64 text as
    // the service would see it.
    const auto value = json::parse(body);
    return value ? value->textOf("data") : "<not JSON>";
}

class FaceAuth : public ::testing::Test {
protected:
    void SetUp() override {
        // root_ is a member and therefore exists before SetUp runs, so the settings are loaded
        // with the temporary root in place. The overrides must come after loading, which would
        // otherwise replace them.
        core::LoadSettings();
        core::TSettings& s = core::mutableSettingsForTesting();
        s.FaceCheckSwitch = true;
        s.FaceServiceAddress = "http://127.0.0.1:1/webSocket/appiminterface/sendMessage";
        s.FaceQueryAddress = "http://127.0.0.1:1/queryFaceDetectionResult";
        op_ = std::make_shared<FakeOperator>();
        reply_.MSG.HEAD.RYXM = gbk("李四");
        reply_.MSG.HEAD.SFZH = "440101199001011234";
    }
    void TearDown() override {
        core::mutableSettingsForTesting() = core::TSettings();
    }
    std::string settingsFile() const { return vusk::test::readFile(root_.native("c/windows/system32/vusk.ini")); }
    std::string userIdInFile() const {
        // Section and key names are converted to GBK, the same form in which the tests write them.
        return platform::IniFile("C:\\windows\\system32\\vusk.ini").readString(gbk("医保读卡"), gbk("人脸实名认证用户ID"));
    }

    vusk::test::TempRoot root_;
    std::shared_ptr<FakeOperator> op_;
    messages::TJ1OutBean reply_;
};

TEST_F(FaceAuth, QueryReadsTheVerdictAndAsksForTodaysDate) {
    const vusk::test::FixedClock clock(vusk::test::localTimePoint(2024, 3, 5, 10, 30));
    // Only a numeric result from a completed post counts. An empty answer and one without a result
    // give -1, and so does a failed post, even when its text says 1.
    const struct {
        bool posted;
        std::string answer;
        int result;
    } cases[] = {
        {true, "{\"result\": -1}", -1}, {true, "{\"result\":0}", 0},   {true, "{\"result\":1}", 1},
        {true, "", -1},                 {true, "{\"code\":500}", -1}, {false, "{\"result\":1}", -1},
    };
    for (const auto& c : cases) {
        FakeService service({{c.posted, c.answer}});
        EXPECT_EQ(QueryFaceAuthResult(reply_, 2, *op_, service.poster()), c.result) << c.answer;
        ASSERT_EQ(service.posts.size(), 1u);
        EXPECT_EQ(service.posts[0].address, "http://127.0.0.1:1/queryFaceDetectionResult");
        // The uneven blanks after the colons are part of the expected text, the name stays in GBK,
        // and the date comes from the frozen clock.
        EXPECT_EQ(service.posts[0].body, "{\"name\": \"" + gbk("李四") +
                                             "\",\"certno\": \"440101199001011234\",\"type\":\"2\",\"reg_date\": "
                                             "\"2024-03-05\"}");
    }
    // One busy display for each of the six cases; the zero below shows that each was ended, also
    // after failures.
    EXPECT_EQ(op_->busyTimes, 6);
    EXPECT_EQ(op_->busyNow, 0);
}

TEST_F(FaceAuth, SwitchOffAsksNothingAndPasses) {
    core::mutableSettingsForTesting().FaceCheckSwitch = false;
    FakeService service;
    EXPECT_EQ(QueryFaceAuthResult(reply_, 1, *op_, service.poster()), 1);
    // An id is ready, so if the switch were ignored the request would go through to a post and be
    // noticed.
    op_->typed = "000001";
    SendFaceAuthRequest(reply_, *op_, service.poster());
    EXPECT_TRUE(service.posts.empty());
    EXPECT_TRUE(op_->offered.empty()) << "no prompt";
}

TEST_F(FaceAuth, RequestCarriesTheConfirmedIdEncrypted) {
    // Carriage return, line feed and tab are dropped from a typed id, so U-78, [x] and k=v join
    // into one value. Left in, the line break would start a new line in the ini file, where [x]
    // reads as a section.
    const struct {
        const char* name;
        std::optional<std::string> typed;
        std::string id;  // in the inner text and in the file afterwards
        bool written;
    } cases[] = {
        {"unchanged", "000001", "000001", false},
        {"changed", "U-77", "U-77", true},
        {"line break typed", "U-78\r\n[x]\tk=v", "U-78[x]k=v", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have changed the id in memory and in the file, so both are set
        // back before the snapshot is taken.
        core::setFaceUserId("000001");
        platform::IniFile("C:\\windows\\system32\\vusk.ini").writeString(gbk("医保读卡"), gbk("人脸实名认证用户ID"), "000001");
        const std::string file = settingsFile();
        op_->typed = c.typed;
        FakeService service;
        SendFaceAuthRequest(reply_, *op_, service.poster());

        EXPECT_EQ(op_->offered.back(), "000001");
        ASSERT_EQ(service.posts.size(), 1u);
        EXPECT_EQ(service.posts[0].address, "http://127.0.0.1:1/webSocket/appiminterface/sendMessage");
        const std::string& body = service.posts[0].body;
        EXPECT_EQ(decryptWithServiceKey(dataOf(body)), faceAuthInnerText(c.id, gbk("李四"), "440101199001011234"));
        EXPECT_EQ(body.find('\n'), std::string::npos);
        EXPECT_EQ(body.find("=\\n"), std::string::npos) << "trimmed";
        // The Base64 text spans several lines; these breaks must appear escaped, because a raw
        // line feed is not allowed inside a JSON string.
        EXPECT_NE(body.find("\\n"), std::string::npos) << "line feeds as backslash n";
        EXPECT_EQ(core::settings().FaceUserId, c.id);
        EXPECT_EQ(userIdInFile(), c.id);
        if (!c.written) {
            EXPECT_EQ(settingsFile(), file) << "an unchanged id writes nothing";
        }
    }
}

TEST_F(FaceAuth, CancelAtThePromptSendsNothing) {
    const std::string file = settingsFile();
    // An empty optional means the operator cancelled, which is different from confirming an empty
    // id.
    op_->typed.reset();
    FakeService service;
    SendFaceAuthRequest(reply_, *op_, service.poster());
    EXPECT_EQ(op_->offered.size(), 1u);
    EXPECT_TRUE(service.posts.empty());
    EXPECT_EQ(settingsFile(), file);
}

TEST_F(FaceAuth, InnerTextBeyondOneBlockSendsTheEncryptorsErrorText) {
    // 70 bytes around the id with this name and number: ids of 47 and 48 bytes
    // make inner texts of 117 and 118 bytes.
    for (const size_t idLength : {47u, 48u}) {
        SCOPED_TRACE(idLength);
        const std::string id(idLength, '7');
        // Guards the constant 70: if the inner text changed its fixed part, the test would stop
        // here rather than probe the wrong lengths.
        ASSERT_EQ(faceAuthInnerText(id, gbk("李四"), "440101199001011234").size(), idLength + 70);
        op_->typed = id;
        FakeService service;
        SendFaceAuthRequest(reply_, *op_, service.poster());
        ASSERT_EQ(service.posts.size(), 1u);
        const std::string data = dataOf(service.posts[0].body);
        if (idLength == 47) {
            EXPECT_EQ(decryptWithServiceKey(data).size(), 117u);
        } else {
            // At 118 bytes the request is still posted, with the error text in place of the cipher
            // text.
            EXPECT_TRUE(data.starts_with("error:")) << data;
            EXPECT_NE(data.find("too large"), std::string::npos) << data;
        }
    }
}

TEST_F(FaceAuth, EncryptorFollowsTheKeySetting) {
    const std::string good = core::settings().FacePublicKey;
    EXPECT_EQ(decryptWithServiceKey(RsaEncrypt("abc")), "abc");
    core::mutableSettingsForTesting().FacePublicKey = "bm90IGEga2V5";
    const std::string failed = RsaEncrypt("abc");
    EXPECT_FALSE(failed.empty()) << "an unreadable key is no empty cipher text";
    EXPECT_TRUE(failed.starts_with("error:")) << failed;
    // Restoring the key makes encryption work again at once, so neither the key nor the failure
    // may be cached between calls.
    core::mutableSettingsForTesting().FacePublicKey = good;
    EXPECT_EQ(decryptWithServiceKey(RsaEncrypt("abc")), "abc");
}

}  // namespace
}  // namespace vusk::identification
