#include "library/services.h"

#include "backend/call_back_end.h"
#include "core/dispatcher.h"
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

}  // namespace

core::Services& processServices() {
    static SbizBackEnd backEnd;
    static core::Services services{
        .operatorUi = []() -> ui::Operator& { return ui::currentOperator(); },
        .backEnd = backEnd,
        .dispatch = [](const json::Value& envelope, std::string& reply) {
            core::DispatchBizBuss(envelope, processServices(), reply);
        },
    };
    return services;
}

}  // namespace vusk::library
