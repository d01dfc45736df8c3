/*
 * Splits Windows paths and queries or creates what they name on the native file system. The file
 * system calls take an error_code, so their failures come back as false or -1 rather than as
 * exceptions.
 */
#include "platform/winpath.h"

#include <system_error>

#include "platform/gbk_text.h"

// What does not depend on how Windows paths are mapped: every function here
// goes through toNativePath.
namespace vusk::platform {
namespace fs = std::filesystem;

LastComponent splitLastComponent(std::string_view windowsPath) {
    std::size_t separator = std::string_view::npos;
    for (std::size_t i = 0; i < windowsPath.size(); i += gbk::charLength(windowsPath, i))
        if (windowsPath[i] == '\\' || windowsPath[i] == '/') separator = i;
    if (separator == std::string_view::npos) return {{}, windowsPath, false};
    // The separator belongs to neither part: "C:\a.txt" gives folder "C:", and a trailing
    // separator gives an empty name. For "\a" the folder is empty too, so only hasFolder tells it
    // from a bare name.
    return {windowsPath.substr(0, separator), windowsPath.substr(separator + 1), true};
}

bool fileExists(std::string_view windowsPath) {
    if (windowsPath.empty()) return false;
    std::error_code ec;
    return fs::is_regular_file(toNativePath(windowsPath), ec);
}

bool directoryExists(std::string_view windowsPath) {
    if (windowsPath.empty()) return false;
    std::error_code ec;
    return fs::is_directory(toNativePath(windowsPath), ec);
}

bool makeDirectories(std::string_view windowsPath) {
    if (windowsPath.empty()) return false;
    fs::path native = toNativePath(windowsPath);
    std::error_code ec;
    fs::create_directories(native, ec);
    // The final state decides, because create_directories also returns false for a folder that
    // already existed.
    return fs::is_directory(native, ec);
}

std::int64_t fileSize(std::string_view windowsPath) {
    if (windowsPath.empty()) return -1;
    std::error_code ec;
    fs::path native = toNativePath(windowsPath);
    if (!fs::is_regular_file(native, ec)) return -1;
    auto size = fs::file_size(native, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

}  // namespace vusk::platform
