#pragma once
// Handler services for tests: a scripted operator, a back end that records
// every call and answers a set reply, in-process fakes of the vendor devices
// (vendor_fakes.h), and a dispatch that records the envelopes a handler sends
// back (answering a set reply). Header-only: a test using it links vusk_core.
#include <string>
#include <vector>

#include "core/call.h"
#include "core/services.h"
#include "identification/face_checks.h"
#include "support/vendor_fakes.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::test {

struct BackEndCall {
    std::string address, hid, code, ip, requestXml;
};

class FakeBackEnd : public core::BackEndCaller {
public:
    std::string reply;  // given to every call
    std::vector<BackEndCall> calls;

    void call(const std::string& address, const std::string& hid, const std::string& code, const std::string& ip,
              const std::string& requestXml, std::string& out) override {
        calls.push_back({address, hid, code, ip, requestXml});
        out = reply;
    }
};

// Face checks that answer as set and record what they were asked.
class FakeFaceChecks : public identification::FaceChecks {
public:
    identification::CameraCheckOutcome camera;
    int firstQuery = 1;  // the remote check's type-2 query: 1 passes at once
    std::vector<std::string> calls;

    identification::CameraCheckOutcome cameraCheck(ui::Operator&, const std::string& name,
                                                   const std::string& certNo) override {
        calls.push_back("camera " + name + " " + certNo);
        return camera;
    }
    int queryFaceAuthResult(const messages::TJ1OutBean&, int type) override {
        calls.push_back("query " + std::to_string(type));
        return type == 2 ? firstQuery : -1;
    }
    void sendFaceAuthRequest(const messages::TJ1OutBean&) override { calls.push_back("send"); }
};

class TestServices {
public:
    TestServices() = default;
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    ui::ScriptedOperator operatorUi;
    FakeBackEnd backEnd;
    FakeCardDriver cardDriver;
    FakeIdCardDevice idCardDevice;
    FakeVoucherLibrary voucherLibrary;
    FakeFaceChecks faceChecks;
    std::vector<json::Value> dispatched;
    std::string dispatchReply;
    core::Services services{
        .operatorUi = [this]() -> ui::Operator& { return operatorUi; },
        .backEnd = backEnd,
        .cardDriver = cardDriver,
        .idCardDevice = idCardDevice,
        .voucherLibrary = voucherLibrary,
        .faceChecks = faceChecks,
        .dispatch =
            [this](const json::Value& envelope, std::string& reply) {
                dispatched.push_back(envelope);
                reply = dispatchReply;
            },
    };
};

// A Call as the dispatcher makes it, over `envelope` (kept by the caller).
inline core::Call callOf(const json::Value& envelope, std::string bizType, std::string indata,
                         std::string hid = "H001", std::string ip = "10.0.0.1") {
    return core::Call{.envelope = envelope,
                      .hid = std::move(hid),
                      .ip = std::move(ip),
                      .bizType = std::move(bizType),
                      .indata = std::move(indata),
                      .serial = "09050307",
                      .start = 0};
}

}  // namespace vusk::test
