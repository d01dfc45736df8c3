#pragma once
// Windows paths under one emulated root. Inside the library paths stay Windows
// paths ("C:\windows\system32\vusk.ini", "d:\ReadCard"); only this layer turns
// them into native ones: drive "X:" is the folder "x/" under the root named by
// VUSK_WINROOT (read at every call; default $XDG_DATA_HOME/vusk/winroot or
// ~/.local/share/vusk/winroot), "\" becomes "/", and every existing name is
// matched without regard to ASCII letter case, as Windows does. A native
// absolute path (starting with "/") is not mapped: only its "\" become "/".
// A path starting with a single "\" lies on drive C: (the current drive); a
// path with neither drive nor leading separator is relative to the process's
// current folder. "." and ".." components are resolved as Windows does.
// Windows names are GBK; native names are their UTF-8 form (ASCII names are
// the same in both). An emulated drive is always present: the drive's folder
// under the root is made whenever a folder on it is made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vusk::platform {

std::filesystem::path winRoot();

// The native path of a Windows path. Existing components are found without
// regard to case; missing ones keep the spelling given.
std::filesystem::path toNativePath(std::string_view windowsPath);

// The Windows system folder, "C:\windows\system32" (no trailing backslash).
std::string systemFolder();

// A regular file (a folder is not a file, as on Windows).
bool fileExists(std::string_view windowsPath);
bool directoryExists(std::string_view windowsPath);
// Makes the folder with every missing level; false when it cannot be made.
bool makeDirectories(std::string_view windowsPath);
// Makes the last level only; false when the parent is missing or on failure.
// True when the folder exists afterwards, also when it existed before.
bool makeDirectory(std::string_view windowsPath);
// File size in bytes, or -1 when the file cannot be found.
std::int64_t fileSize(std::string_view windowsPath);

// A path split before its last component, at the last "\" or "/" that stands
// as a character of its own (a GBK trail byte may be "\"): "d:\x\a.dll" gives
// the folder "d:\x" and the name "a.dll". Without a separator the whole path
// is the name, the folder is empty and hasFolder false.
struct LastComponent {
    std::string_view folder;
    std::string_view name;
    bool hasFolder = false;
};
LastComponent splitLastComponent(std::string_view windowsPath);

}  // namespace vusk::platform
