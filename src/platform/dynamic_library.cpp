#include "platform/dynamic_library.h"

#include <fstream>

#include "platform/gbk_text.h"
#include "platform/winpath.h"

// The naming and version rules, which do not depend on the loader.
namespace vusk::platform {

bool isFileVersion(std::string_view text) {
    auto parts = gbk::split(text, '.');
    if (parts.size() != 4) return false;
    for (const std::string& part : parts) {
        if (part.empty() || part.size() > 5) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
    }
    return true;
}

std::string linuxLibraryName(const std::string& dllName) {
    std::string base(splitLastComponent(dllName).name);
    if (base.size() >= 3 && gbk::iequals(std::string_view(base).substr(base.size() - 3), ".so")) return base;
    if (base.size() >= 4 && gbk::iequals(std::string_view(base).substr(base.size() - 4), ".dll"))
        base.resize(base.size() - 4);
    if (base.compare(0, 3, "lib") != 0) base = "lib" + base;
    return base + ".so";
}

std::optional<std::string> sidecarFileVersion(const std::string& nativeLibraryPath) {
    std::ifstream sidecar(nativeLibraryPath + ".version", std::ios::binary);
    std::string line;
    if (sidecar && std::getline(sidecar, line)) {
        line = gbk::trim(line);
        if (isFileVersion(line)) return line;
    }
    return std::nullopt;
}

}  // namespace vusk::platform
