#include "platform/dynamic_library.h"

#include <dlfcn.h>
#include <link.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/file.h"
#include "platform/winpath.h"

namespace vusk::platform {
namespace fs = std::filesystem;
namespace {

std::string loadedPath(void* handle, const std::string& fallback) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name && *map->l_name) return map->l_name;
    return fallback;
}

void keepLoaderError(std::string* out) {
    const char* text = dlerror();
    if (out) *out = text ? text : "";
}

}  // namespace

std::unique_ptr<DynamicLibrary> DynamicLibrary::load(const std::string& dllName, std::string* loaderError) {
    if (loaderError) loaderError->clear();
    if (dllName.empty()) {
        if (loaderError) *loaderError = "no library name";
        return nullptr;
    }
    const std::string linuxName = linuxLibraryName(dllName);
    const LastComponent split = splitLastComponent(dllName);
    // A name with a folder is looked up in that folder only, as LoadLibrary does.
    const std::string folder = split.hasFolder ? std::string(split.folder) : systemFolder();
    const fs::path candidate = toNativePath(folder + "\\" + linuxName);
    std::error_code ec;
    void* handle = nullptr;
    std::string path;
    if (fs::is_regular_file(candidate, ec)) {
        path = candidate.string();
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    } else if (!split.hasFolder) {
        handle = dlopen(linuxName.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle) path = loadedPath(handle, linuxName);
    } else {
        // The loader was not asked: say what it would have said.
        if (loaderError) *loaderError = candidate.string() + ": " + systemErrorText(ENOENT);
        return nullptr;
    }
    if (!handle) {
        keepLoaderError(loaderError);
        return nullptr;
    }
    return std::make_unique<DynamicLibrary>(PassKey(), handle, std::move(path));
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) dlclose(handle_);
}

void* DynamicLibrary::symbol(const std::string& name, std::string* loaderError) const {
    dlerror();  // a stale text must not be taken for this look-up's
    void* found = handle_ ? dlsym(handle_, name.c_str()) : nullptr;
    if (!found) keepLoaderError(loaderError);
    return found;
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
        const char* text = function ? function() : nullptr;
        const std::string version = text ? text : "";
        dlclose(handle);
        if (isFileVersion(version)) return version;
    }
    return sidecarFileVersion(nativeLibraryPath);
}

}  // namespace vusk::platform
