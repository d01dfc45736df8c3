#include "platform/dynamic_library.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/gbk_text.h"
#include "platform/winpath.h"

namespace vusk::platform {
namespace fs = std::filesystem;
namespace {

// "a.b.c.d" with four decimal numbers, as a Windows FileVersion reads.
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

std::string loadedPath(void* handle, const std::string& fallback) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name) return map->l_name;
    return fallback;
}

}  // namespace

std::string linuxLibraryName(const std::string& dllName) {
    std::string base(splitLastComponent(dllName).name);
    if (base.size() >= 3 && gbk::iequals(std::string_view(base).substr(base.size() - 3), ".so")) return base;
    if (base.size() >= 4 && gbk::iequals(std::string_view(base).substr(base.size() - 4), ".dll"))
        base.resize(base.size() - 4);
    if (base.compare(0, 3, "lib") != 0) base = "lib" + base;
    return base + ".so";
}

std::unique_ptr<DynamicLibrary> DynamicLibrary::load(const std::string& dllName) {
    if (dllName.empty()) return nullptr;
    std::string linuxName = linuxLibraryName(dllName);
    const LastComponent split = splitLastComponent(dllName);
    // A name with a folder is looked up in that folder only, as LoadLibrary does.
    const std::string folder = split.hasFolder ? std::string(split.folder) : systemFolder();
    fs::path candidate = toNativePath(folder + "\\" + linuxName);
    std::error_code ec;
    void* handle = nullptr;
    std::string path;
    if (fs::is_regular_file(candidate, ec)) {
        path = candidate.string();
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    } else if (!split.hasFolder) {
        handle = dlopen(linuxName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) path = loadedPath(handle, linuxName);
    }
    if (!handle) return nullptr;
    return std::make_unique<DynamicLibrary>(PassKey(), handle, std::move(path));
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) dlclose(handle_);
}

void* DynamicLibrary::symbol(const std::string& name) const {
    return handle_ ? dlsym(handle_, name.c_str()) : nullptr;
}

std::optional<std::string> fileVersion(const std::string& nativeLibraryPath) {
    if (nativeLibraryPath.empty()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_regular_file(nativeLibraryPath, ec)) return std::nullopt;
    // Loading runs the library's initialisers; that is the price of a version
    // carried inside the file. A library already loaded is only referenced again.
    if (void* handle = dlopen(nativeLibraryPath.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
        using VersionFunction = const char* (*)();
        auto function = reinterpret_cast<VersionFunction>(dlsym(handle, "vusk_file_version"));
        std::string version = function && function() ? function() : "";
        dlclose(handle);
        if (isFileVersion(version)) return version;
    }
    std::ifstream sidecar(nativeLibraryPath + ".version", std::ios::binary);
    std::string line;
    if (sidecar && std::getline(sidecar, line)) {
        line = gbk::trim(line);
        if (isFileVersion(line)) return line;
    }
    return std::nullopt;
}

}  // namespace vusk::platform
