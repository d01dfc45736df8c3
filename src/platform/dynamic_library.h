#pragma once
// Vendor libraries by their Windows DLL name: "SSCardDriver.dll" is loaded as
// libSSCardDriver.so, looked up in the system folder first (name matched
// without regard to case), then through the loader's usual search. A name
// with a folder ("d:\x\a.dll") is looked up in that folder only.
// Vendor code reaches a library through a BindingTable (binding_table.h),
// not through symbol() by hand.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vusk::platform {

class DynamicLibrary {
    struct PassKey {
        explicit PassKey() = default;
    };

public:
    DynamicLibrary(PassKey, void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    // Empty pointer when the library cannot be loaded; `loaderError` then
    // receives the loader's own text (dlerror). Symbols are bound at once
    // (RTLD_NOW) and kept local to the library. Freed by the destructor.
    static std::unique_ptr<DynamicLibrary> load(const std::string& dllName, std::string* loaderError = nullptr);
    ~DynamicLibrary();
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // nullptr when missing; `loaderError` then receives the loader's text.
    void* symbol(const std::string& name, std::string* loaderError = nullptr) const;
    template <typename F>
    F entry(const std::string& name) const { return reinterpret_cast<F>(symbol(name)); }
    const std::string& nativePath() const { return path_; }

private:
    void* handle_;
    std::string path_;
};

// "SSCardDriver.dll" -> "libSSCardDriver.so"; a folder part is dropped, the
// ".dll" ending is dropped in any case, "lib" is not doubled
// ("libSmCrypto-x86.dll" -> "libSmCrypto-x86.so") and a ".so" name stays.
std::string linuxLibraryName(const std::string& dllName);
// The file version of a library file as "a.b.c.d" (four decimal numbers), or
// nothing. The Linux form of a Windows FileVersion resource: the library
// exports the C function `const char* vusk_file_version(void)`; when it has
// none (a vendor's own build), the first line of a text file beside it named
// "<library file>.version" is taken. Anything not of the form a.b.c.d counts
// as no version. Reading the function loads the library for a moment.
std::optional<std::string> fileVersion(const std::string& nativeLibraryPath);

// The two halves of fileVersion that need no loader: the "a.b.c.d" test and
// the version in a "<library file>.version" file beside the library.
bool isFileVersion(std::string_view text);
std::optional<std::string> sidecarFileVersion(const std::string& nativeLibraryPath);

}  // namespace vusk::platform
