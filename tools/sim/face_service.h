#pragma once
// The four face services of the camera and remote face checks:
//
//   POST /webSocket/appiminterface/sendMessage   {"data":"<Base64 RSA block>"}: decrypted
//        with the face service's private key; the inner text (GBK) is recorded
//        and counts as the request for its "certno". {"code":0}, or {"code":-1,...}
//        for a block that cannot be decrypted.
//   POST /queryFaceDetectionResult               {"name","certno","type","reg_date"}:
//        {"result":N} from the verdict set for the number (default: pass).
//        Type 2: 1 when the number passed on that reg_date, else 0. Type 1: 0
//        until a request for the number arrived and its pending polls are
//        spent, then 1 (pass) or -1 (fail).
//   POST /faceDetection                          the camera check's picture: a
//        385 x 441 BMP in "base64". code 0 (or 1 in mismatch mode) with a
//        Base64 UTF-8 "message" and a fresh "data" id; code 2 for a bad picture.
//   POST /updateFaceDetectionResult              {"id","reason"}: recorded; {"code":0}.
//
// A body that is no flat JSON object with the members named gets status 400
// and {"code":-1,"message":...}. Every request is recorded, malformed or not.
// Texts in the records are UTF-8 as on the wire, except the inner text.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "service.h"
#include "sim_types.h"

namespace vusk::sim {

struct FaceVerdict {
    bool pass = true;
    int pendingPolls = 0;  // type-1 polls answered 0 after the request arrived
};
// "pass", "fail" or "pending:N" (N pending polls, then pass).
std::optional<FaceVerdict> parseFaceVerdict(std::string_view text);

struct FaceAuthRequest {
    bool decrypted = false;
    std::string innerText;  // the decrypted bytes: GBK
    std::string certNo;     // read from the inner text (UTF-8)
};

struct FaceQuery {
    std::string name, certNo, type, regDate;
    int result = 0;
};

struct FaceDetection {
    std::string fixmedinsCode, opterName, certNo, psnName;
    std::string picture;  // the BMP file
    int width = 0, height = 0;
    int code = 0;
    std::string id;
};

struct FaceReason {
    std::string id, reason;
};

// The face service's side of RSA: the Base64 block decrypted with the private
// key built into the simulator (tools/sim/keys), PKCS #1 v1.5; nullopt when
// it cannot be decrypted.
std::optional<std::string> decryptWithFaceServiceKey(std::string_view base64);

struct FaceOptions {
    std::map<std::string, FaceVerdict> verdicts;  // by identity number; others pass
    bool mismatch = false;                        // detections answer code 1
};

class FaceService : public Service {
public:
    static constexpr char kSendMessagePath[] = "/webSocket/appiminterface/sendMessage";
    static constexpr char kQueryPath[] = "/queryFaceDetectionResult";
    static constexpr char kDetectionPath[] = "/faceDetection";
    static constexpr char kReasonPath[] = "/updateFaceDetectionResult";

    explicit FaceService(FaceOptions options = {});

    void install(Simulator& sim) override;
    void setVerdict(const std::string& certNo, FaceVerdict verdict);
    void setMismatch(bool mismatch);

    std::vector<FaceAuthRequest> authRequests() const;
    std::vector<FaceQuery> queries() const;
    std::vector<FaceDetection> detections() const;
    std::vector<FaceReason> reasons() const;

private:
    void sendMessage(const SimRequest& request, SimResponse& response);
    void query(const SimRequest& request, SimResponse& response);
    void detect(const SimRequest& request, SimResponse& response);
    void updateResult(const SimRequest& request, SimResponse& response);

    struct Person {
        bool requested = false;
        int pendingSpent = 0;
        std::string passedOn;  // reg_date of the poll that passed
    };

    mutable std::mutex mutex_;
    std::map<std::string, FaceVerdict> verdicts_;
    std::map<std::string, Person> people_;
    bool mismatch_ = false;
    int nextId_ = 1;
    std::vector<FaceAuthRequest> authRequests_;
    std::vector<FaceQuery> queries_;
    std::vector<FaceDetection> detections_;
    std::vector<FaceReason> reasons_;
};

}  // namespace vusk::sim
