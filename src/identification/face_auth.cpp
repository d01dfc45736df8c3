#include "identification/face_auth.h"

#include <memory>
#include <mutex>

#include "backend/rsa_openssl.h"
#include "core/helpers.h"
#include "core/settings.h"
#include "identification/face_requests.h"
#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/ini_file.h"

namespace vusk::identification {
namespace {

// The process-wide encryptor and the key setting it was made from.
struct Encryptor {
    std::mutex mutex;
    std::string keyBody;
    std::unique_ptr<backend::TRSAOpenSSL> rsa;
};

Encryptor& encryptor() {
    static Encryptor instance;
    return instance;
}

// A line break typed into the prompt would start a new settings line.
std::string withoutControlBytes(const std::string& text) {
    std::string out;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
    return out;
}

void keepUserId(const std::string& id) {
    core::setFaceUserId(id);
    try {
        platform::IniFile(core::GetSystemDir() + "\\vusk.ini")
            .writeString(VUSK_GBK("医保读卡"), VUSK_GBK("人脸实名认证用户ID"), id);
    } catch (const std::exception&) {
        // The check goes on with the id in memory; the file keeps the old one.
    }
}

}  // namespace

std::string RsaEncrypt(const std::string& text) {
    Encryptor& e = encryptor();
    std::lock_guard lock(e.mutex);
    const std::string& key = core::settings().FacePublicKey;
    if (!e.rsa || e.keyBody != key) {
        e.rsa = std::make_unique<backend::TRSAOpenSSL>(std::string(), std::string(), key);
        e.keyBody = key;
    }
    // Code starts as a failure: an unreadable key leaves it as it was and
    // must not pass for an empty cipher text.
    backend::TRSAData data{text, "", -1, ""};
    e.rsa->PublicEncrypt(data);
    return data.Code == 0 ? data.Output : data.Message;
}

void SendFaceAuthRequest(const messages::TJ1OutBean& reply, ui::Operator& op, const JsonPost& post) {
    const core::TSettings& s = core::settings();
    if (!s.FaceCheckSwitch) return;
    std::string userId = s.FaceUserId;
    if (!op.InputQueryBox(VUSK_GBK("人脸识别"), VUSK_GBK("请确认用户ID，可选择取消"), userId)) return;
    userId = withoutControlBytes(userId);
    if (userId != s.FaceUserId) keepUserId(userId);

    const auto& person = reply.MSG.HEAD;
    const std::string encrypted = RsaEncrypt(faceAuthInnerText(core::settings().FaceUserId, person.RYXM, person.SFZH));
    std::string answer;
    const auto busy = op.busyCursor();
    post(core::settings().FaceServiceAddress, faceAuthRequestBody(encrypted), answer);
}

int QueryFaceAuthResult(const messages::TJ1OutBean& reply, int type, ui::Operator& op, const JsonPost& post) {
    const core::TSettings& s = core::settings();
    if (!s.FaceCheckSwitch) return 1;
    const auto& person = reply.MSG.HEAD;
    const std::string body = faceAuthResultBody(person.RYXM, person.SFZH, type,
                                                platform::formatDateTime("yyyy-mm-dd", platform::todayDate()));
    std::string answer;
    bool posted = false;
    {
        const auto busy = op.busyCursor();
        posted = post(s.FaceQueryAddress, body, answer);
    }
    return faceAuthVerdict(posted, answer);
}

}  // namespace vusk::identification
