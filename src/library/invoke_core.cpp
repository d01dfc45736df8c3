#include "library/invoke_core.h"

#include <cstring>
#include <optional>

#include "backend/base64.h"
#include "core/dispatcher.h"
#include "core/settings.h"
#include "json/reader.h"
#include "library/routes.h"
#include "library/services.h"
#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::library {

std::recursive_mutex& exportLock() {
    static std::recursive_mutex lock;
    return lock;
}

void ensureRoutes() {
    static std::once_flag installed;
    std::call_once(installed, [] { core::installRoutes(buildRoutes()); });
}

std::string invokeRequest(std::string_view request) noexcept {
    const std::string wrongFunction = VUSK_GBK("{returnCode:0,exception:'非法的函数名'}");
    try {
        core::LoadSettings();
        ensureRoutes();
        const std::optional<json::Value> envelope = json::parse(request);
        // A text that is no JSON object, or has no function name, gets the
        // wrong-function reply: it names no function this library serves.
        if (!envelope || !envelope->isObject() || envelope->textOf("functionname") != "bizbuss")
            return wrongFunction;
        std::string reply;
        core::DispatchBizBuss(*envelope, processServices(), reply);
        return reply;
    } catch (...) {
        return {};
    }
}

void writeInvokeReply(char* buffer, std::string_view reply) noexcept {
    std::memset(buffer, ' ', 4);
    std::memcpy(buffer, reply.data(), reply.size());
    buffer[reply.size()] = '\0';
}

std::string scratchText(std::string_view reply) {
    return platform::gbk::leftBytes(reply.substr(0, reply.find('\0')), kScratchSize - 1);
}

std::string nodeInvokeText(std::string_view reply) { return backend::EncodeBase64(scratchText(reply)); }

std::string nodeAddonInvokeText(std::string_view reply) {
    std::string utf8 = platform::gbkToUtf8(scratchText(reply));
    utf8.push_back('\0');
    return backend::EncodeBase64(utf8);
}

}  // namespace vusk::library
