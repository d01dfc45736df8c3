#include "platform/host_info.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <arpa/inet.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

namespace vusk::platform {

std::string hostExecutablePath() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string hostExecutableFolder() {
    std::string path = hostExecutablePath();
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::int64_t nativeFileSize(const std::string& nativePath) {
    struct stat info {};
    if (nativePath.empty() || ::stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

std::string hostName() {
    if (const char* name = std::getenv("VUSK_HOSTNAME"); name && *name) return name;
    char buffer[HOST_NAME_MAX + 1] = {};
    if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
    return buffer;
}

std::vector<std::string> localIPv4Addresses() {
    std::vector<std::string> addresses;
    // Tests give the resolver's answer here, so that an unresolvable name
    // needs no query to a name server.
    if (const char* fixed = std::getenv("VUSK_HOST_ADDRESSES")) {
        std::string_view list(fixed);
        while (!list.empty()) {
            size_t comma = list.find(',');
            std::string_view one = list.substr(0, comma);
            if (!one.empty()) addresses.emplace_back(one);
            list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        }
        return addresses;
    }
    std::string name = hostName();
    if (name.empty()) return addresses;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return addresses;
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, &::freeaddrinfo);
    // One entry comes per socket type: keep each address once, in the resolver's order.
    for (const addrinfo* entry = list.get(); entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || !entry->ai_addr) continue;
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
        char text[INET_ADDRSTRLEN] = {};
        if (!::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text)) continue;
        if (std::find(addresses.begin(), addresses.end(), text) == addresses.end()) addresses.emplace_back(text);
    }
    return addresses;
}

}  // namespace vusk::platform
