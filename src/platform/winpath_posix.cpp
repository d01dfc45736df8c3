#include "platform/winpath.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/encoding.h"
#include "platform/gbk_text.h"

namespace vusk::platform {
namespace fs = std::filesystem;
namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// File names are UTF-8 on the native side; on the Windows side GBK.
std::string nativeName(std::string_view gbkName) {
    return isAscii(gbkName) ? std::string(gbkName) : gbkToUtf8(gbkName);
}

// The entry of `folder` spelled like `name` up to ASCII case: the exact
// spelling when it exists, else the first such entry in name order (UTF-8
// has no ASCII bytes inside its multi-byte sequences, so a byte-wise ASCII
// fold is safe here). Empty when nothing matches.
std::string findEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(folder / name, ec))) return name;
    std::string best;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (gbk::iequals(candidate, name) && (best.empty() || candidate < best)) best = candidate;
    }
    return best;
}

struct SplitPath {
    fs::path base;                  // native folder the components hang from
    bool onDrive = false;           // base is an emulated drive's folder
    std::vector<std::string> parts; // native (UTF-8) components, "." and ".." resolved
};

SplitPath splitWindowsPath(std::string_view windowsPath) {
    SplitPath out;
    std::string_view rest = windowsPath;
    if (rest.size() >= 2 && isAsciiLetter(rest[0]) && rest[1] == ':') {
        char drive = static_cast<char>(rest[0] | 0x20);
        out.base = winRoot() / std::string(1, drive);
        out.onDrive = true;
        rest.remove_prefix(2);
    } else if (!rest.empty() && rest[0] == '\\') {
        out.base = winRoot() / "c";  // the root of the current drive, which is C: here
        out.onDrive = true;
    } else {
        std::error_code ec;
        out.base = fs::current_path(ec);
    }
    std::string slashed = gbk::replaceAll(rest, "\\", "/");
    for (const std::string& piece : gbk::split(slashed, '/')) {
        if (piece.empty() || piece == ".") continue;
        if (piece == "..") {
            if (!out.parts.empty()) out.parts.pop_back();
            continue;
        }
        out.parts.push_back(nativeName(piece));
    }
    return out;
}

std::string replaceBackslashes(std::string_view nativePath) {
    std::string out(nativePath);
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

}  // namespace

fs::path winRoot() {
    const char* root = std::getenv("VUSK_WINROOT");
    if (root && *root) return fs::path(root);
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return fs::path(dataHome) / "vusk" / "winroot";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "vusk" / "winroot";
    std::error_code ec;
    return fs::temp_directory_path(ec) / "vusk-winroot";
}

fs::path toNativePath(std::string_view windowsPath) {
    if (windowsPath.empty()) return {};
    // Native text (UTF-8 or plain bytes): GBK stepping would misread it.
    if (windowsPath[0] == '/') return fs::path(replaceBackslashes(windowsPath));
    SplitPath split = splitWindowsPath(windowsPath);
    fs::path current = split.base;
    for (const std::string& part : split.parts) current /= part;
    // Spelt as it stands on disk, every component is its own match: one look
    // instead of one per component (the settings file is mapped at every call).
    std::error_code ec;
    if (fs::exists(fs::symlink_status(current, ec))) return current;
    current = split.base;
    bool missing = false;
    for (const std::string& part : split.parts) {
        if (!missing) {
            std::string found = findEntry(current, part);
            if (!found.empty()) {
                current /= found;
                continue;
            }
            missing = true;
        }
        current /= part;
    }
    return current;
}

std::string systemFolder() { return "C:\\windows\\system32"; }

bool makeDirectory(std::string_view windowsPath) {
    if (windowsPath.empty()) return false;
    std::error_code ec;
    SplitPath split = splitWindowsPath(windowsPath);
    // An emulated drive is always present: its folder under the root is made on demand.
    if (split.onDrive && split.parts.size() == 1 && !fs::exists(split.base, ec))
        fs::create_directories(split.base, ec);
    fs::path native = toNativePath(windowsPath);
    if (!fs::is_directory(native.parent_path(), ec)) return false;
    fs::create_directory(native, ec);
    return fs::is_directory(native, ec);
}

}  // namespace vusk::platform
