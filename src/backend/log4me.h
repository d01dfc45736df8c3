#pragma once
// The day-file logger: timestamped lines, one file per local day, configured
// by "log4me.ini" beside the host program (section "log4me", keys "path" and
// "level"). Without that file nothing is ever written. One process-wide lock
// serialises every line.
//
// LogError and LogInfo throw vusk::Error when the folder or the file cannot be
// made or opened; the load and unload entries swallow every failure, since
// nothing may break the host while it loads or unloads the library.
#include <string>
#include <string_view>

namespace vusk::backend {

void LogError(std::string_view text);
void LogInfo(std::string_view text);

// Run by the library's load and unload.
void Log4meStartup() noexcept;
void Log4meShutdown() noexcept;

// The native folder (ending in "/") looked in for "log4me.ini" in place of the
// host program's folder; empty restores the host program's folder.
void setLog4meHostFolderForTesting(std::string nativeFolder);

}  // namespace vusk::backend
