#include "backend/client_info.h"

#include <exception>

#include "core/helpers.h"
#include "core/seed_and_bussid.h"
#include "core/versions.h"
#include "json/value.h"
#include "json/writer.h"
#include "platform/encoding.h"
#include "platform/host_info.h"

namespace vusk::backend {

std::string MakeClientInfo(const std::string& seed, const std::string& bussid, const std::string& exeNativePath,
                           const std::string& ip) {
    json::Value info = json::Value::object();
    info.set("dllver", json::Value(std::string(core::ComponentVersion)));
    info.set("seed", json::Value(seed));
    info.set("bussid", json::Value(bussid));
    info.set("exename", json::Value(platform::utf8ToGbk(exeNativePath)));
    // A size or address that cannot be determined leaves its member out.
    try {
        info.set("exesize", json::Value(std::to_string(platform::nativeFileSize(exeNativePath))));
    } catch (const std::exception&) {
    }
    info.set("ip", json::Value(ip));
    return json::writeCompact(info);
}

std::string MakeClientInfo() {
    std::string ip;
    try {
        ip = core::GetLocalIP();
    } catch (const std::exception&) {
    }
    return MakeClientInfo(core::currentSeed(), core::currentBussid(), platform::hostExecutablePath(), ip);
}

}  // namespace vusk::backend
