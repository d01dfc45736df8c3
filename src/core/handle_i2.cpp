#include "core/handle_i2.h"

#include "core/settings.h"

namespace vusk::core {

void ForwardI2(const Call& call, Services& services, std::string& reply) {
    services.backEnd.call(settings().CardTradeAddress, call.hid, "I1", call.ip, call.indata, reply);
}

}  // namespace vusk::core
