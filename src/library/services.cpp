#include "library/services.h"

#include "backend/call_back_end.h"
#include "core/dispatcher.h"
#include "identification/card_driver_library.h"
#include "identification/face_checks.h"
#include "identification/id_card_library.h"
#include "identification/voucher_library_loader.h"
#include "ui/camera_source.h"
#include "ui/current_operator.h"

namespace vusk::library {
namespace {

class SbizBackEnd : public core::BackEndCaller {
public:
    void call(const std::string& address, const std::string& hid, const std::string& code, const std::string& ip,
              const std::string& requestXml, std::string& reply) override {
        backend::CallBackEnd(address, hid, code, ip, requestXml, reply);
    }
};

// The vendor devices of the process. The card driver and the identity-card
// reader stay loaded once found, as static imports do; the voucher library
// is loaded per request.
struct VendorDevices {
    identification::CardDriverLibrary cardDriver;
    identification::IdCardLibrary idCardDevice;
    identification::VoucherLibraryLoader voucherLibrary;
};

VendorDevices& vendorDevices() {
    static VendorDevices devices;
    return devices;
}

}  // namespace

void unloadVendorLibraries() {
    vendorDevices().cardDriver.unload();
    vendorDevices().idCardDevice.unload();
}

core::Services& processServices() {
    static SbizBackEnd backEnd;
    static const std::unique_ptr<identification::FaceChecks> faceChecks = identification::makeFaceChecks(
        []() -> ui::Operator& { return ui::currentOperator(); }, []() -> ui::CameraSource& { return ui::currentCamera(); });
    static core::Services services{
        .operatorUi = []() -> ui::Operator& { return ui::currentOperator(); },
        .backEnd = backEnd,
        .cardDriver = vendorDevices().cardDriver,
        .idCardDevice = vendorDevices().idCardDevice,
        .voucherLibrary = vendorDevices().voucherLibrary,
        .faceChecks = *faceChecks,
        .dispatch = [](const json::Value& envelope, std::string& reply) {
            core::DispatchBizBuss(envelope, processServices(), reply);
        },
    };
    return services;
}

}  // namespace vusk::library
