/*
 * Answers four POST routes that imitate a face check. A decrypted sendMessage marks a person as
 * requested, type-1 queries then use up that person's pending polls until the verdict shows, and a
 * pass is remembered by date for type-2 queries; detect and updateResult stand apart from this and
 * handle pictures and reasons. Handlers and the test's setters and getters share all state under
 * one mutex. Each handler records its request before it answers, whether it accepts or refuses.
 */
#include "face_service.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <array>
#include <cstdio>
#include <memory>

#include "face_service_key.h"
#include "simulator.h"
#include "platform/bmp.h"
#include "platform/encoding.h"
#include "wire_text.h"

namespace vusk::sim {
namespace {

// detect() accepts exactly this size and nothing near it.
constexpr int kPictureWidth = 385;
constexpr int kPictureHeight = 441;

void answerJson(SimResponse& response, std::string body, int status = 200) {
    response = {status, "application/json", std::move(body)};
}

// For bodies that lack required members. Faults found in the content, such as a bad picture, are
// answered with status 200 and a code instead.
void refuse(SimResponse& response, const std::string& why) {
    answerJson(response, "{\"code\":-1,\"message\":\"" + jsonEscape(why) + "\"}", 400);
}

std::string base64OfUtf8(const char* utf8) { return base64Encode(utf8); }

// Unlike operator[], this tells a missing member from an empty one. The pointer is valid only
// while the parsed map lives.
const std::string* member(const std::map<std::string, std::string>& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &it->second;
}

}  // namespace

std::optional<FaceVerdict> parseFaceVerdict(std::string_view text) {
    if (text == "pass") return FaceVerdict{true, 0};
    if (text == "fail") return FaceVerdict{false, 0};
    if (!text.starts_with("pending:")) return std::nullopt;
    // 8 is the length of "pending:", so "pending:3" leaves "3" and gives a pass after three
    // pending polls.
    const std::string count(text.substr(8));
    // Six digits at most keep std::stoi within int, and the digit check rules out signs and
    // blanks.
    if (count.empty() || count.size() > 6 || count.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return FaceVerdict{true, std::stoi(count)};
}

std::optional<std::string> decryptWithFaceServiceKey(std::string_view base64) {
    const auto block = base64Decode(base64);
    if (!block) return std::nullopt;
    const std::string_view pem = kFaceServicePrivateKey;
    // The BIO reads the key text in place without copying it, so that text must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    // Owners are released in reverse order: the context declared below goes first, then the key,
    // then the BIO.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
    if (!key) return std::nullopt;
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                        &EVP_PKEY_CTX_free);
    // 512 bytes hold the output of an RSA key of up to 4096 bits. `size` goes in as the room
    // available and comes back as the length of the plain text.
    std::array<unsigned char, 512> out{};
    size_t size = out.size();
    // The order is fixed: initialise, set the padding, then decrypt. OpenSSL reports failure as 0
    // or a negative number, hence the comparison with 1.
    if (!context || EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(context.get(), out.data(), &size, reinterpret_cast<const unsigned char*>(block->data()),
                         block->size()) != 1)
        return std::nullopt;
    return std::string(reinterpret_cast<const char*>(out.data()), size);
}

FaceService::FaceService(FaceOptions options)
    : verdicts_(std::move(options.verdicts)), mismatch_(options.mismatch) {}

// The routes keep `this`, so the service must outlive the simulator's use of them.
void FaceService::install(Simulator& sim) {
    const auto route = [&](const char* path, void (FaceService::*handler)(const SimRequest&, SimResponse&)) {
        sim.addRoute("POST", path, [this, handler](const SimRequest& r, SimResponse& out) { (this->*handler)(r, out); });
    };
    route(kSendMessagePath, &FaceService::sendMessage);
    route(kQueryPath, &FaceService::query);
    route(kDetectionPath, &FaceService::detect);
    route(kReasonPath, &FaceService::updateResult);
}

// Read at poll time, so a change reaches a person already being polled; polls already spent stay
// counted.
void FaceService::setVerdict(const std::string& certNo, FaceVerdict verdict) {
    std::lock_guard lock(mutex_);
    verdicts_[certNo] = verdict;
}

void FaceService::setMismatch(bool mismatch) {
    std::lock_guard lock(mutex_);
    mismatch_ = mismatch;
}

// Parsing and decrypting work on local data and run before the lock is taken.
void FaceService::sendMessage(const SimRequest& request, SimResponse& response) {
    const auto body = readFlatJsonObject(request.body);
    const std::string* data = body ? member(*body, "data") : nullptr;
    FaceAuthRequest record;
    if (data != nullptr) {
        if (const auto inner = decryptWithFaceServiceKey(*data)) {
            record.decrypted = true;
            record.innerText = *inner;
            // The inner text is GBK but the JSON bodies of query() are UTF-8; converting here
            // gives both the same key into people_.
            if (const auto fields = readFlatJsonObject(platform::gbkToUtf8(*inner)))
                if (const std::string* certNo = member(*fields, "certno")) record.certNo = *certNo;
        }
    }
    std::lock_guard lock(mutex_);
    authRequests_.push_back(record);
    if (data == nullptr) return refuse(response, "no data");
    // Status 200 here, unlike a missing "data": the request was well formed, only its block was
    // not readable.
    if (!record.decrypted) return answerJson(response, "{\"code\":-1,\"message\":\"cannot decrypt data\"}");
    Person& person = people_[record.certNo];
    person.requested = true;
    // A repeated request starts the pending polls over. passedOn is kept, so type-2 queries still
    // see an earlier pass.
    person.pendingSpent = 0;
    answerJson(response, "{\"code\":0}");
}

// With "pending:2" set, type-1 polls answer 0 before the request arrives, then 0, 0 and 1 after
// it. Polls before the request use up nothing.
void FaceService::query(const SimRequest& request, SimResponse& response) {
    const auto body = readFlatJsonObject(request.body);
    const std::string* certNo = body ? member(*body, "certno") : nullptr;
    const std::string* type = body ? member(*body, "type") : nullptr;
    std::lock_guard lock(mutex_);
    if (certNo == nullptr || type == nullptr || (*type != "1" && *type != "2")) {
        // An empty record stands for the refused request, so the count of queries still matches
        // the requests received.
        queries_.push_back({});
        return refuse(response, "need certno and type 1 or 2");
    }
    FaceQuery record{body->count("name") ? body->at("name") : "", *certNo, *type,
                     body->count("reg_date") ? body->at("reg_date") : "", 0};
    Person& person = people_[*certNo];
    if (*type == "2") {
        // Without the check for empty, a query lacking reg_date would match a person who never
        // passed.
        record.result = !person.passedOn.empty() && person.passedOn == record.regDate ? 1 : 0;
    } else if (person.requested) {
        const auto it = verdicts_.find(*certNo);
        // A number without a verdict of its own gets the default: pass, with no pending polls.
        const FaceVerdict verdict = it == verdicts_.end() ? FaceVerdict{} : it->second;
        if (person.pendingSpent < verdict.pendingPolls) {
            ++person.pendingSpent;
            record.result = 0;
        } else {
            record.result = verdict.pass ? 1 : -1;
            // Each passing poll overwrites the date, so only the latest one answers type 2; a fail
            // leaves it alone.
            if (verdict.pass) person.passedOn = record.regDate;
        }
    }
    queries_.push_back(record);
    answerJson(response, "{\"result\":" + std::to_string(record.result) + "}");
}

void FaceService::detect(const SimRequest& request, SimResponse& response) {
    const auto body = readFlatJsonObject(request.body);
    const std::string* picture = body ? member(*body, "base64") : nullptr;
    const std::string* certNo = body ? member(*body, "certno") : nullptr;
    std::lock_guard lock(mutex_);
    if (picture == nullptr || certNo == nullptr) {
        detections_.push_back({});
        return refuse(response, "need certno and base64");
    }
    FaceDetection record;
    record.certNo = *certNo;
    // Pairs each optional member with the record field it fills; an absent one leaves the field
    // empty.
    for (auto [field, name] : {std::pair{&record.fixmedinsCode, "fixmedins_code"}, {&record.opterName, "opter_name"},
                               {&record.psnName, "psn_name"}})
        if (const std::string* value = member(*body, name)) *field = *value;
    // The two steps fail separately: bad Base64 leaves the recorded picture empty, while bytes
    // that are no BMP are kept with width and height 0.
    const auto bytes = base64Decode(*picture);
    const auto image = bytes ? platform::decodeBmp(*bytes) : std::nullopt;
    if (bytes) record.picture = *bytes;
    if (image) {
        record.width = image->width;
        record.height = image->height;
    }
    // Leaves before an id is drawn, so refused pictures leave no gap in the numbering.
    if (!image || image->width != kPictureWidth || image->height != kPictureHeight) {
        record.code = 2;
        detections_.push_back(record);
        return answerJson(response, "{\"code\":2,\"message\":\"" + base64OfUtf8("图片无效：需要 385 x 441 的 BMP") + "\"}");
    }
    char id[16];
    // The first id is FD000001. Even a ten-digit number needs only 13 bytes with the NUL, so 16
    // suffice.
    std::snprintf(id, sizeof id, "FD%06d", nextId_++);
    record.id = id;
    // A mismatch still gets an id; only the code and message differ.
    record.code = mismatch_ ? 1 : 0;
    detections_.push_back(record);
    const char* message = mismatch_ ? "人脸比对不一致" : "人脸比对成功";
    // Base64 text and the id contain no character that JSON would need escaped.
    answerJson(response, "{\"code\":" + std::to_string(record.code) + ",\"message\":\"" + base64OfUtf8(message) +
                             "\",\"data\":\"" + record.id + "\"}");
}

// The id is recorded as sent and not compared with those from detect(); missing members are
// recorded as empty.
void FaceService::updateResult(const SimRequest& request, SimResponse& response) {
    const auto body = readFlatJsonObject(request.body);
    const std::string* id = body ? member(*body, "id") : nullptr;
    const std::string* reason = body ? member(*body, "reason") : nullptr;
    std::lock_guard lock(mutex_);
    reasons_.push_back({id ? *id : "", reason ? *reason : ""});
    if (id == nullptr || reason == nullptr) return refuse(response, "need id and reason");
    answerJson(response, "{\"code\":0}");
}

// The getters return copies made under the lock, so a test can go through them while requests keep
// arriving.
std::vector<FaceAuthRequest> FaceService::authRequests() const {
    std::lock_guard lock(mutex_);
    return authRequests_;
}
std::vector<FaceQuery> FaceService::queries() const {
    std::lock_guard lock(mutex_);
    return queries_;
}
std::vector<FaceDetection> FaceService::detections() const {
    std::lock_guard lock(mutex_);
    return detections_;
}
std::vector<FaceReason> FaceService::reasons() const {
    std::lock_guard lock(mutex_);
    return reasons_;
}

}  // namespace vusk::sim
