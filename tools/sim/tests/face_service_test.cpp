// The face services as the face-check tests rely on them: decryption of the
// remote request, the verdict rules of the result service, the picture check
// of the detection service, and error answers for malformed bodies.
#include "face_service.h"

#include <httplib.h>
#include <gtest/gtest.h>

#include "backend/rsa_openssl.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "simulator.h"
#include "wire_text.h"

namespace vusk::sim {
namespace {

// Test texts are written in UTF-8; this gives the GBK bytes that the encrypted inner request
// carries.
std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

// The four services through HTTP, as the library reaches them.
class FaceServiceTest : public ::testing::Test {
protected:
    // Each test gets a simulator of its own on a free port, so ids, verdicts and records start
    // afresh.
    void SetUp() override { sim_.start(); }
    SimResponse post(const char* path, const std::string& body) {
        httplib::Client client("127.0.0.1", sim_.port());
        auto result = client.Post(path, body, "application/json");
        // Status 0 stands for a failed connection, so an expectation reports it where reading the
        // empty result would crash.
        if (!result) return {0, "", "<no answer>"};
        return {result->status, result->get_header_value("Content-Type"), result->body};
    }
    FaceService& service() { return sim_.service<FaceService>(); }
    Simulator sim_;
};

// The remote request as the library sends it: the RSA block's line feeds as "\n".
std::string sendMessageBody(const std::string& gbkInner) {
    const backend::TRSAOpenSSL rsa;
    backend::TRSAData data{gbkInner, "", -1, ""};
    rsa.PublicEncrypt(data);
    std::string escaped;
    // A raw line feed is not allowed inside a JSON string, so each one becomes the two characters
    // backslash and n.
    for (const char c : data.Output) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return "{\"data\":\"" + escaped + "\"}";
}

// The name is in GBK here, while queryBody() and detectionBody() send theirs in UTF-8.
std::string innerText(const std::string& certNo) {
    return "{\"id\": \"000001\",\"name\": \"" + gbk("李四") + "\",\"certno\": \"" + certNo + "\",\"content\": \"\"}";
}

// `type` travels as a quoted string, not as a JSON number.
std::string queryBody(const std::string& certNo, int type, const std::string& day = "2024-03-05") {
    return "{\"name\": \"" + platform::gbkToUtf8(gbk("李四")) + "\",\"certno\": \"" + certNo + "\",\"type\":\"" +
           std::to_string(type) + "\",\"reg_date\": \"" + day + "\"}";
}

std::string detectionBody(const platform::RgbImage& picture) {
    return "{\"fixmedins_code\":\"H4401\",\"opter_name\":\"0000\",\"certno\":\"4401\",\"psn_name\":\"" +
           platform::gbkToUtf8(gbk("张三")) + "\",\"base64\":\"" + base64Encode(platform::encodeBmp(picture)) + "\"}";
}

TEST(FaceService, VerdictOptionsParse) {
    EXPECT_EQ(parseFaceVerdict("pass")->pass, true);
    EXPECT_EQ(parseFaceVerdict("fail")->pass, false);
    EXPECT_EQ(parseFaceVerdict("pending:11")->pendingPolls, 11);
    // The words are case-sensitive, and the poll count must be present, numeric, not negative and
    // below an upper limit that 9999999 exceeds.
    for (const char* bad : {"", "PASS", "pending:", "pending:x", "pending:-1", "pending:9999999"})
        EXPECT_FALSE(parseFaceVerdict(bad)) << bad;
}

TEST_F(FaceServiceTest, RemoteRequestIsDecryptedAndRecorded) {
    SimResponse response = post(FaceService::kSendMessagePath, sendMessageBody(innerText("440101199001011234")));
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "{\"code\":0}");

    // Sound JSON whose data cannot be decrypted still gets HTTP 200, with a negative code in the
    // body; a body that is not JSON gets 400. Both are recorded, with decrypted false.
    response = post(FaceService::kSendMessagePath, "{\"data\":\"QUJD\"}");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.rfind("{\"code\":-1,", 0), 0u) << response.body;
    EXPECT_EQ(post(FaceService::kSendMessagePath, "not json").status, 400);

    const auto records = service().authRequests();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].decrypted);
    EXPECT_EQ(records[0].innerText, innerText("440101199001011234"));
    EXPECT_EQ(records[0].certNo, "440101199001011234");
    EXPECT_FALSE(records[1].decrypted);
    EXPECT_FALSE(records[2].decrypted);
}

TEST_F(FaceServiceTest, ResultFollowsTheVerdictAfterTheRequest) {
    // The pairs are pass and pendingPolls: "F" fails at once, "P2" passes after two polls answered
    // 0. "D" gets no verdict and shows the default.
    service().setVerdict("F", {false, 0});
    service().setVerdict("P2", {true, 2});
    auto ask = [&](const std::string& certNo, int type, const std::string& day = "2024-03-05") {
        return post(FaceService::kQueryPath, queryBody(certNo, type, day)).body;
    };
    auto request = [&](const std::string& certNo) {
        post(FaceService::kSendMessagePath, sendMessageBody(innerText(certNo)));
    };
    EXPECT_EQ(ask("D", 2), "{\"result\":0}") << "not passed today";
    EXPECT_EQ(ask("D", 1), "{\"result\":0}") << "no request yet";
    request("D");
    EXPECT_EQ(ask("D", 1), "{\"result\":1}") << "default: pass";
    // The request carries no day, but the type 1 query just before did: 2024-03-05. Type 2 answers
    // 1 for that day and 0 for the next, so the order of these queries matters.
    EXPECT_EQ(ask("D", 2), "{\"result\":1}");
    EXPECT_EQ(ask("D", 2, "2024-03-06"), "{\"result\":0}") << "passed on another day";

    request("F");
    EXPECT_EQ(ask("F", 1), "{\"result\":-1}");
    // A failed check shows as -1 only to type 1; type 2 just says that there was no pass.
    EXPECT_EQ(ask("F", 2), "{\"result\":0}");

    request("P2");
    EXPECT_EQ(ask("P2", 1), "{\"result\":0}");
    EXPECT_EQ(ask("P2", 1), "{\"result\":0}");
    EXPECT_EQ(ask("P2", 1), "{\"result\":1}");
    request("P2");
    EXPECT_EQ(ask("P2", 1), "{\"result\":0}") << "a new request waits anew";

    EXPECT_EQ(post(FaceService::kQueryPath, "{\"certno\":\"D\",\"type\":\"3\"}").status, 400);
    // Five queries for D, two for F, four for P2 and the malformed one make 12; the sendMessage
    // requests are not counted.
    EXPECT_EQ(service().queries().size(), 12u) << "malformed queries are recorded too";
    EXPECT_EQ(service().queries()[0].name, platform::gbkToUtf8(gbk("李四")));
}

TEST_F(FaceServiceTest, DetectionChecksThePictureAndHandsOutIds) {
    const char* path = FaceService::kDetectionPath;
    EXPECT_EQ(post(path, detectionBody(platform::RgbImage(385, 441))).body,
              "{\"code\":0,\"message\":\"" + base64Encode("人脸比对成功") + "\",\"data\":\"FD000001\"}");
    // Stays on for the rest of the test. A mismatch uses up an id as well, hence FD000002.
    service().setMismatch(true);
    EXPECT_EQ(post(path, detectionBody(platform::RgbImage(385, 441))).body,
              "{\"code\":1,\"message\":\"" + base64Encode("人脸比对不一致") + "\",\"data\":\"FD000002\"}");
    // A picture of the wrong size and text that is not Base64 both give code 2, even with the
    // mismatch set: the picture check comes before the comparison result.
    for (const std::string& body : {detectionBody(platform::RgbImage(100, 100)),
                                    std::string("{\"certno\":\"4401\",\"base64\":\"!!\"}")}) {
        const std::string answer = post(path, body).body;
        EXPECT_EQ(answer.rfind("{\"code\":2,", 0), 0u) << answer;
    }
    EXPECT_EQ(post(path, "{\"certno\":\"4401\"}").status, 400);

    const auto records = service().detections();
    // Two compared pictures, two refused ones and the body without a picture: all five are
    // recorded.
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].psnName, platform::gbkToUtf8(gbk("张三")));
    EXPECT_EQ(records[0].fixmedinsCode, "H4401");
    // A 24-bit BMP row is padded to a multiple of 4: 385 * 3 = 1155 becomes 1156, times 441 rows
    // is 509796, plus 54 header bytes is 509850.
    EXPECT_EQ(records[0].picture.size(), 509850u);
    EXPECT_EQ(records[2].width, 100);
}

TEST_F(FaceServiceTest, ReasonIsRecorded) {
    // No detection ran in this simulator, so the id was not handed out here; the service takes it
    // all the same.
    EXPECT_EQ(post(FaceService::kReasonPath, "{\"id\":\"FD000002\",\"reason\":\"r1 r3\"}").body, "{\"code\":0}");
    EXPECT_EQ(post(FaceService::kReasonPath, "{\"id\":\"FD000002\"}").status, 400);
    // The request without a reason was refused with 400 but recorded.
    ASSERT_EQ(service().reasons().size(), 2u);
    EXPECT_EQ(service().reasons()[0].reason, "r1 r3");
}

}  // namespace
}  // namespace vusk::sim
