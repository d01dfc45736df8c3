#pragma once
// Windows paths under one emulated root. Inside the library paths stay Windows
// paths ("C:\windows\system32\vusk.ini", "d:\ReadCard"); only this layer turns
// them into native ones: drive "X:" is the folder "x/" under the root named by
// VUSK_WINROOT (read at every call; default $XDG_DATA_HOME/vusk/winroot or
// ~/.local/share/vusk/winroot), "\" becomes "/", and every existing name is
// matched without regard to ASCII letter case, as Windows does. A native
// absolute path (starting with "/") is not mapped: only its "\" become "/".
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

bool fileExists(std::string_view windowsPath);
bool directoryExists(std::string_view windowsPath);
// Makes the folder with every missing level; false when it cannot be made.
bool makeDirectories(std::string_view windowsPath);
// Makes the last level only; false when the parent is missing or on failure.
bool makeDirectory(std::string_view windowsPath);
// File size in bytes, or -1 when the file cannot be found.
std::int64_t fileSize(std::string_view windowsPath);

}  // namespace vusk::platform
