#pragma once
// Vendor libraries by their Windows DLL name: "SSCardDriver.dll" is loaded as
// libSSCardDriver.so, looked up in the system folder first, then through the
// loader's usual search.
#include <memory>
#include <optional>
#include <string>

namespace vusk::platform {

class DynamicLibrary {
public:
    // Empty pointer when the library cannot be loaded.
    static std::unique_ptr<DynamicLibrary> load(const std::string& dllName);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    void* symbol(const std::string& name) const;  // nullptr when missing
    template <typename F>
    F entry(const std::string& name) const { return reinterpret_cast<F>(symbol(name)); }
    const std::string& nativePath() const { return path_; }

private:
    DynamicLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};

std::string linuxLibraryName(const std::string& dllName);
// The file version of a library file as "a.b.c.d", or nothing.
std::optional<std::string> fileVersion(const std::string& nativeLibraryPath);

}  // namespace vusk::platform
