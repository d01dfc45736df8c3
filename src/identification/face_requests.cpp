#include "identification/face_requests.h"

#include "backend/base64.h"
#include "json/reader.h"
#include "json/writer.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::identification {
namespace {

std::string esc(std::string_view value) { return json::escapeForTemplate(value); }

std::string withoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out.push_back(c);
    return out;
}

}  // namespace

std::string faceDetectionAddress(std::string_view faceQueryAddress) {
    return platform::gbk::ireplaceAll(faceQueryAddress, "queryFaceDetectionResult", "faceDetection");
}

std::string faceReasonAddress(std::string_view faceDetectionAddress) {
    return platform::gbk::ireplaceAll(faceDetectionAddress, "faceDetection", "updateFaceDetectionResult");
}

std::string faceDetectionBody(std::string_view orgId, std::string_view certNo, std::string_view psnName,
                              std::string_view pictureBase64) {
    std::string body;
    body.reserve(pictureBase64.size() + 128 + orgId.size() + certNo.size() + psnName.size());
    body += "{\"fixmedins_code\":\"";
    body += esc(orgId);
    body += "\",\"opter_name\":\"0000\",\"certno\":\"";
    body += esc(platform::gbk::trim(certNo));
    body += "\",\"psn_name\":\"";
    body += esc(psnName);
    body += "\",\"base64\":\"";
    body += pictureBase64;
    body += "\"}";
    return body;
}

std::string faceReasonBody(std::string_view detectionId, std::string_view reasons) {
    return "{\"id\":\"" + esc(detectionId) + "\",\"reason\":\"" + esc(reasons) + "\"}";
}

std::string faceAuthInnerText(std::string_view userId, std::string_view name, std::string_view certNo) {
    return "{\"id\": \"" + esc(userId) + "\",\"name\": \"" + esc(name) + "\",\"certno\": \"" + esc(certNo) +
           "\",\"content\": \"\"}";
}

std::string faceAuthRequestBody(std::string_view encrypted) {
    // Escaped line by line: the "\n" between the lines is the service's own
    // form, which escaping the line feed itself would turn into \u000a.
    std::string data;
    bool first = true;
    for (const std::string& line : platform::gbk::split(platform::gbk::trim(encrypted), '\n')) {
        if (!first) data += "\\n";
        first = false;
        data += esc(line);
    }
    return "{\"data\":\"" + data + "\"}";
}

std::string faceAuthResultBody(std::string_view name, std::string_view certNo, int type, std::string_view today) {
    return "{\"name\": \"" + esc(name) + "\",\"certno\": \"" + esc(certNo) + "\",\"type\":\"" +
           std::to_string(type) + "\",\"reg_date\": \"" + esc(today) + "\"}";
}

int faceAuthVerdict(bool posted, std::string_view answer) {
    if (!posted) return -1;
    const std::string text = withoutBlanks(answer);
    if (text.find("\"result\":-1") != std::string::npos) return -1;
    if (text.find("\"result\":0") != std::string::npos) return 0;
    if (text.find("\"result\":1") != std::string::npos) return 1;
    return -1;
}

FaceDetectionAnswer readFaceDetectionAnswer(std::string_view answer) {
    FaceDetectionAnswer out;
    if (platform::gbk::find(answer, "code") == std::string_view::npos &&
        platform::gbk::find(answer, "message") == std::string_view::npos)
        return out;
    const auto parsed = json::parse(answer);
    if (!parsed || !parsed->isObject()) return out;
    const json::Value* code = parsed->find("code");
    if (code == nullptr || !code->isInteger()) return out;
    out.hasVerdict = true;
    out.code = code->asInteger();
    out.message = platform::utf8ToGbk(backend::DecodeBase64(parsed->textOf("message")));
    out.detectionId = parsed->textOf("data");
    return out;
}

std::string faceBoxText(std::string_view text) { return platform::gbk::leftChars(text, kFaceBoxTextLimit); }

}  // namespace vusk::identification
