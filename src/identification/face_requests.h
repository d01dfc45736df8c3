#pragma once
// The texts of the face checks: the addresses of the camera check's services,
// the request bodies, and the rules that read the answers. Texts are GBK.
//
// Bodies are built by concatenation in the services' member order, with the
// blanks the services are used to; every inserted value is escaped as a JSON
// text (a clean value keeps its bytes), so no value can rewrite the request.
#include <string>
#include <string_view>

namespace vusk::identification {

// The query address with every "queryFaceDetectionResult" (any letter case)
// replaced by "faceDetection".
std::string faceDetectionAddress(std::string_view faceQueryAddress);
// The face-detection address with every "faceDetection" (any letter case)
// replaced by "updateFaceDetectionResult".
std::string faceReasonAddress(std::string_view faceDetectionAddress);

// The camera check's post; the identity number is trimmed of blanks, the name
// is not. `pictureBase64` goes in as it is (it is Base64).
std::string faceDetectionBody(std::string_view orgId, std::string_view certNo, std::string_view psnName,
                              std::string_view pictureBase64);
std::string faceReasonBody(std::string_view detectionId, std::string_view reasons);

// The remote check's inner text (encrypted before it is sent).
std::string faceAuthInnerText(std::string_view userId, std::string_view name, std::string_view certNo);
// {"data":"<encrypted>"}: the encryptor's text trimmed of blanks and line
// ends, each remaining line feed sent as the two characters "\n".
std::string faceAuthRequestBody(std::string_view encrypted);
// `type` is 1 (the request's result) or 2 (passed today); `today` "yyyy-mm-dd".
std::string faceAuthResultBody(std::string_view name, std::string_view certNo, int type, std::string_view today);

// The remote result: 1 passed, 0 pending, -1 failed. A failed post fails;
// otherwise, with every blank removed, "result":-1 fails, "result":0 is
// pending, "result":1 passes, and any other answer fails.
int faceAuthVerdict(bool posted, std::string_view answer);

// The face-detection answer as the press handler reads it.
struct FaceDetectionAnswer {
    // False when the answer gives no verdict: it holds neither "code" nor
    // "message", is no JSON object, or has no integer `code`.
    bool hasVerdict = false;
    long long code = 0;       // 0: the face matches
    std::string message;      // `message` decoded from Base64, UTF-8 to GBK ("?" for bad bytes)
    std::string detectionId;  // `data` as text
};
FaceDetectionAnswer readFaceDetectionAnswer(std::string_view answer);

// A text for a message box: at most this many characters, cut on a GBK
// character boundary.
inline constexpr size_t kFaceBoxTextLimit = 2000;
std::string faceBoxText(std::string_view text);

}  // namespace vusk::identification
