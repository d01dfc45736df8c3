/*
 * Pins the exact addresses and JSON texts sent to the face services and the way their answers are
 * read. Bodies are compared byte for byte in GBK, blanks after colons included, while the answer
 * tests feed malformed and failed replies to show which ones give no pass or no verdict. The tests
 * share no state and can run in any order.
 */
#include "identification/face_requests.h"

#include <gtest/gtest.h>

#include "backend/base64.h"
#include "platform/encoding.h"

namespace vusk::identification {
namespace {

// An escaper working byte by byte would double this trail byte and break the character, so it
// serves as a probe below.
const std::string kTrailBackslash = "\x95\x5C";  // a GBK character whose trail byte is "\"

std::string gbk(const char* utf8) { return platform::utf8ToGbk(utf8); }

TEST(FaceRequests, ServiceAddressesFollowTheQueryAddressInAnyLetterCase) {
    const struct {
        std::string query, detection, reason;
    } cases[] = {
        {"http://127.0.0.1:8487/queryFaceDetectionResult", "http://127.0.0.1:8487/faceDetection",
         "http://127.0.0.1:8487/updateFaceDetectionResult"},
        {"http://h/QUERYFACEDETECTIONRESULT?x=1", "http://h/faceDetection?x=1", "http://h/updateFaceDetectionResult?x=1"},
        {"http://h/api/queryfacedetectionresult/queryFaceDetectionResult", "http://h/api/faceDetection/faceDetection",
         "http://h/api/updateFaceDetectionResult/updateFaceDetectionResult"},
        {"http://h/other", "http://h/other", "http://h/other"},
    };
    for (const auto& c : cases) {
        // The reason address is built from the detection address, not from the query address. Each
        // occurrence is replaced, as the doubled path shows, and an address without the name comes
        // back unchanged.
        EXPECT_EQ(faceDetectionAddress(c.query), c.detection) << c.query;
        EXPECT_EQ(faceReasonAddress(c.detection), c.reason) << c.query;
    }
    EXPECT_EQ(faceReasonAddress("http://h/FACEDETECTION"), "http://h/updateFaceDetectionResult");
}

TEST(FaceRequests, DetectionBodyTrimsTheIdentityNumberOnlyAndEscapesValues) {
    const struct {
        std::string orgId, certNo, name, body;
    } cases[] = {
        {"H001", " 440101199001011234 ", gbk(" 张三 "),
         "{\"fixmedins_code\":\"H001\",\"opter_name\":\"0000\",\"certno\":\"440101199001011234\",\"psn_name\":\"" +
             gbk(" 张三 ") + "\",\"base64\":\"QUJD\"}"},
        {"H\"1", "44\\01", "a\"b" + kTrailBackslash,
         "{\"fixmedins_code\":\"H\\\"1\",\"opter_name\":\"0000\",\"certno\":\"44\\\\01\",\"psn_name\":\"a\\\"b" +
             kTrailBackslash + "\",\"base64\":\"QUJD\"}"},
    };
    // The number loses its outer blanks while the name keeps them; a quote or a lone backslash is
    // escaped, but the 0x5C inside the GBK character is not.
    for (const auto& c : cases) EXPECT_EQ(faceDetectionBody(c.orgId, c.certNo, c.name, "QUJD"), c.body);
}

TEST(FaceRequests, RemoteTextsKeepTheirBlanksAndEscapeValues) {
    EXPECT_EQ(faceAuthInnerText("000001", gbk("李四"), "440101199001011234"),
              "{\"id\": \"000001\",\"name\": \"" + gbk("李四") + "\",\"certno\": \"440101199001011234\",\"content\": \"\"}");
    // A value holding quotes, a comma and a colon stays one value, since its quotes are escaped.
    EXPECT_EQ(faceAuthInnerText("1\",\"x\":\"", "n", "c"),
              "{\"id\": \"1\\\",\\\"x\\\":\\\"\",\"name\": \"n\",\"certno\": \"c\",\"content\": \"\"}");
    EXPECT_EQ(faceAuthResultBody(gbk("李四"), "4401", 2, "2024-03-05"),
              "{\"name\": \"" + gbk("李四") + "\",\"certno\": \"4401\",\"type\":\"2\",\"reg_date\": \"2024-03-05\"}");
    EXPECT_EQ(faceReasonBody("d\"1", gbk("（门诊）本人面部相差较大")),
              "{\"id\":\"d\\\"1\",\"reason\":\"" + gbk("（门诊）本人面部相差较大") + "\"}");
}

TEST(FaceRequests, RequestBodySendsLineFeedsAsBackslashN) {
    // The final line feed is trimmed, while the inner ones become a backslash and an n.
    EXPECT_EQ(faceAuthRequestBody("AAAA\nBBBB\nCC==\n"), "{\"data\":\"AAAA\\nBBBB\\nCC==\"}");
    // Outer blanks and carriage returns are trimmed too, but the empty line in the middle survives
    // as two escaped line feeds.
    EXPECT_EQ(faceAuthRequestBody(" \r\nAB\n\nCD\r\n"), "{\"data\":\"AB\\n\\nCD\"}");
    EXPECT_EQ(faceAuthRequestBody("error:\"quoted\"\nnext\n"), "{\"data\":\"error:\\\"quoted\\\"\\nnext\"}");
    EXPECT_EQ(faceAuthRequestBody(""), "{\"data\":\"\"}");
}

TEST(FaceRequests, RemoteVerdictCountsOnlyAnExplicitPass) {
    const struct {
        bool posted;
        std::string answer;
        int verdict;
    } cases[] = {
        {true, "{\"result\": -1}", -1},
        {true, "{\"result\":0}", 0},
        {true, "{ \"result\" : 0 , \"msg\":\"wait\"}", 0},
        {true, "{\n  \"result\":\t1\n}", 1},
        {true, "{\"result\":1}", 1},
        {true, "", -1},
        {true, "{\"code\":500}", -1},
        {true, "<html>502 Bad Gateway</html>", -1},
        {false, "{\"result\":1}", -1},
    };
    // 1 is a pass and 0 still pending. The answers without a result give -1, and a failed post
    // gives -1 even when its text says 1.
    for (const auto& c : cases) EXPECT_EQ(faceAuthVerdict(c.posted, c.answer), c.verdict) << c.answer;
}

TEST(FaceRequests, DetectionAnswerNeedsAnIntegerCodeInAJsonObject) {
    // The message travels as base64 of UTF-8 and is handed on in GBK, so the raw text is built in
    // the opposite direction.
    const std::string mismatch = backend::EncodeBase64(platform::gbkToUtf8(gbk("人脸不匹配")));
    const struct {
        std::string answer;
        bool verdict;
        long long code;
        std::string message, id;
    } cases[] = {
        {"{\"code\":0}", true, 0, "", ""},
        {"{\"code\":1,\"message\":\"" + mismatch + "\",\"data\":\"d-17\"}", true, 1, gbk("人脸不匹配"), "d-17"},
        {"{\"code\":2,\"data\":12345}", true, 2, "", "12345"},
        {"{\"code\":1,\"data\":{\"k\":1}}", true, 1, "", "{\"k\":1}"},
        {"{\"code\":1,\"message\":\"!!not base64\"}", true, 1, platform::utf8ToGbk(backend::DecodeBase64("!!not base64")), ""},
        {"{\"code\":1,\"message\":\"" + backend::EncodeBase64("a\xff" "b") + "\"}", true, 1, "a?b", ""},
        {"{\"message\":\"" + mismatch + "\"}", false, 0, "", ""},
        {"success", false, 0, "", ""},
        {"code error <html>", false, 0, "", ""},
        {"[\"code\",0]", false, 0, "", ""},
        {"{\"code\":\"0\"}", false, 0, "", ""},
        {"{\"code\":0.0}", false, 0, "", ""},
        {"{\"code\":null}", false, 0, "", ""},
    };
    // Data that is not a string is taken as its JSON text, so 12345 and {"k":1} arrive as written.
    // The code must be an integer: "0", 0.0 and null give no verdict. The byte 0xFF, which is not
    // valid UTF-8, turns into a question mark in the message.
    for (const auto& c : cases) {
        const FaceDetectionAnswer a = readFaceDetectionAnswer(c.answer);
        EXPECT_EQ(a.hasVerdict, c.verdict) << c.answer;
        // Without a verdict the other fields are not pinned.
        if (!c.verdict) continue;
        EXPECT_EQ(a.code, c.code) << c.answer;
        EXPECT_EQ(a.message, c.message) << c.answer;
        EXPECT_EQ(a.detectionId, c.id) << c.answer;
    }
}

TEST(FaceRequests, BoxTextIsCutAt2000CharactersOnACharacterBoundary) {
    const std::string han = gbk("人");
    // The limit counts characters, not bytes: 1999 letters and one two-byte character make 2000
    // characters in 2001 bytes, and the second one is dropped whole.
    EXPECT_EQ(faceBoxText(std::string(1999, 'a') + han + han), std::string(1999, 'a') + han);
    EXPECT_EQ(faceBoxText("short"), "short");
}

}  // namespace
}  // namespace vusk::identification
