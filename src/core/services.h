#pragma once
// What a handler reaches beyond its Call. The composition root fills one
// Services for the process (library/services.cpp); tests fill their own with
// fakes (tests/support/services_fixture.h), so a business handler runs without
// a screen, a back end or the route table.
#include <functional>
#include <string>

#include "json/value.h"

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {
class CardDriver;
class FaceChecks;
class IdCardDevice;
class VoucherLibrary;
}  // namespace vusk::identification

namespace vusk::core {

// The back-end request wrapper (CallBackEnd) as handlers see it.
class BackEndCaller {
public:
    virtual ~BackEndCaller() = default;
    // Sends `requestXml` as transaction `code` to the service description at
    // `address`. `reply` is always set: the back end's reply MessageXml or an
    // error reply. Never throws.
    // REQUIRES: settings loaded by the current exported call.
    virtual void call(const std::string& address, const std::string& hid, const std::string& code,
                      const std::string& ip, const std::string& requestXml, std::string& reply) = 0;
};

struct Services {
    // The operator who answers the next dialog. A function, not a reference:
    // the operator is chosen when a dialog is due (a test's, the script named
    // by VUSK_OPERATOR_SCRIPT, or the screen), so a road that shows no dialog
    // never depends on that choice. May throw vusk::Error (an unreadable script).
    std::function<ui::Operator&()> operatorUi;
    BackEndCaller& backEnd;
    // The vendor devices: the social-security card driver (SSCardDriver.dll),
    // the identity-card reader (dcrf32.dll) and the national voucher library
    // (NationECCode.dll). Tests put in-process fakes or their doubles here.
    identification::CardDriver& cardDriver;
    identification::IdCardDevice& idCardDevice;
    identification::VoucherLibrary& voucherLibrary;
    // The camera and remote face checks of the identity reads.
    identification::FaceChecks& faceChecks;
    // Sends an envelope of the handler's own through the dispatcher (with
    // these same services) and leaves the routed reply in `reply`.
    std::function<void(const json::Value& envelope, std::string& reply)> dispatch;
};

}  // namespace vusk::core
