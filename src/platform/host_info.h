#pragma once
// Facts about the host process and the workstation.
#include <cstdint>
#include <string>
#include <vector>

namespace vusk::platform {

// Full native path of the running executable (the host program, not the library).
std::string hostExecutablePath();
// Native folder of the host executable, ending in "/".
std::string hostExecutableFolder();
// Size in bytes of a native file, -1 when it cannot be found.
std::int64_t nativeFileSize(const std::string& nativePath);
// The host name and its IPv4 addresses in the resolver's order (empty when the
// name does not resolve). VUSK_HOSTNAME overrides the name, and
// VUSK_HOST_ADDRESSES, when set, is the resolver's answer as a comma-separated
// list (empty: the name does not resolve) — both for tests, which must never
// query a name server.
std::string hostName();
std::vector<std::string> localIPv4Addresses();

}  // namespace vusk::platform
