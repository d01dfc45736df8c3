#include "library/invoke_core.h"

#include <optional>

#include "core/dispatcher.h"
#include "core/settings.h"
#include "json/reader.h"
#include "library/routes.h"
#include "library/services.h"
#include "platform/encoding.h"

namespace vusk::library {

std::recursive_mutex& exportLock() {
    static std::recursive_mutex lock;
    return lock;
}

void ensureRoutes() {
    static std::once_flag installed;
    std::call_once(installed, [] { core::installRoutes(buildRoutes()); });
}

InvokeResult invokeRequest(std::string_view request) noexcept {
    InvokeResult result;
    try {
        core::LoadSettings();
        ensureRoutes();
        const std::optional<json::Value> envelope = json::parse(request);
        // A text that is no JSON object, or has no function name, gets the
        // wrong-function reply: it names no function this library serves.
        if (!envelope || !envelope->isObject() || envelope->textOf("functionname") != "bizbuss") {
            result.reply = VUSK_GBK("{returnCode:0,exception:'非法的函数名'}");
            return result;
        }
        result.bizType = core::envelopeParam(*envelope, "biztype");
        core::DispatchBizBuss(*envelope, processServices(), result.reply);
    } catch (...) {
    }
    return result;
}

}  // namespace vusk::library
