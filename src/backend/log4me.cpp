#include "backend/log4me.h"

#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>

#include "platform/datetime.h"
#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"
#include "platform/gbk_text.h"
#include "platform/host_info.h"
#include "platform/ini_file.h"

namespace vusk::backend {
namespace {

constexpr platform::TDateTime kReloadInterval = 1.0 / 86400.0;  // one second

// Process-wide state of the logger; every member is guarded by `lock`.
struct LoggerState {
    std::mutex lock;
    std::string hostFolderOverride;
    std::string logFolder;  // native (UTF-8), ending in "/"; empty until a configuration file has been read
    bool errorSwitch = false;
    bool infoSwitch = false;
    platform::TDateTime lastLoad = 0;
    std::string currentFile;
    std::optional<platform::AppendFile> openFile;
};

// Never destroyed: the library's unload entry may run after the static
// destructors of this module.
LoggerState& state() {
    alignas(LoggerState) static unsigned char storage[sizeof(LoggerState)];
    static LoggerState* const instance = ::new (storage) LoggerState();
    return *instance;
}

std::string hostFolder(const LoggerState& s) {
    return s.hostFolderOverride.empty() ? platform::hostExecutableFolder() : s.hostFolderOverride;
}

std::string nativeSeparators(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

void loadLogConfig(LoggerState& s) {
    s.errorSwitch = false;
    s.infoSwitch = false;
    const std::string folder = hostFolder(s);
    const std::string iniPath = folder + "log4me.ini";
    std::error_code ignored;
    if (std::filesystem::is_regular_file(iniPath, ignored)) {
        const platform::IniFile ini(iniPath);
        const std::string path = ini.readString("log4me", "path", "logs");
        const std::string level = platform::gbk::toLowerAscii(ini.readString("log4me", "level", "info"));
        // The host folder is native (UTF-8), the setting GBK: the folder is
        // kept native, converted once here.
        s.logFolder = folder + nativeSeparators(platform::gbkToUtf8(path)) + "/";
        s.errorSwitch = level == "debug" || level == "info" || level == "error";
        s.infoSwitch = level == "debug" || level == "info";
    }
    s.lastLoad = platform::nowDateTime();
}

void appendLogFile(LoggerState& s, const std::string& fileName, std::string_view text) {
    if (fileName != s.currentFile) {
        s.currentFile = fileName;
        s.openFile.reset();
    }
    if (!s.openFile) {
        std::error_code error;
        const std::filesystem::path path(fileName);
        if (!std::filesystem::exists(path, error)) {
            const std::filesystem::path folder = path.parent_path();
            if (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
                std::filesystem::create_directories(folder, error);
                if (error) throw Error(VUSK_GBK("无法创建日志目录:") + platform::utf8ToGbk(folder.string()));
            }
            // The file's text is GBK like its lines: the header names the file in GBK too.
            try {
                platform::appendFile(fileName, "----" + platform::utf8ToGbk(fileName) + "----\r\n");
            } catch (const Error&) {
                throw Error(VUSK_GBK("无法创建日志文件:") + platform::utf8ToGbk(fileName));
            }
        }
        // Append mode: every line lands at the file's current end, also when
        // another program writes to it; no lock keeps readers out.
        try {
            s.openFile.emplace(fileName);
        } catch (const Error&) {
            throw Error(VUSK_GBK("无法打开日志文件:") + platform::utf8ToGbk(fileName));
        }
    }
    try {
        s.openFile->append(text.substr(0, text.find('\0')));
    } catch (const Error&) {
        // A line the disk refuses is lost; the logger keeps going, as it always has.
    }
}

void writeLogLine(LoggerState& s, std::string_view text) {
    if (platform::nowDateTime() - s.lastLoad > kReloadInterval) loadLogConfig(s);
    // The line goes out whatever the reloaded switches say.
    const platform::TDateTime now = platform::nowDateTime();
    std::string line = platform::formatDateTime("hh:nn:ss.zzz", now);
    line += ' ';
    line += text;
    line += "\r\n";
    appendLogFile(s, s.logFolder + platform::formatDateTime("yyyy-mm-dd", now) + ".log", line);
}

}  // namespace

void LogError(std::string_view text) {
    LoggerState& s = state();
    std::lock_guard guard(s.lock);
    if (s.errorSwitch) writeLogLine(s, std::string("error:").append(text));
}

void LogInfo(std::string_view text) {
    LoggerState& s = state();
    std::lock_guard guard(s.lock);
    if (s.infoSwitch) writeLogLine(s, std::string("info :").append(text));
}

void Log4meStartup() noexcept {
    try {
        {
            LoggerState& s = state();
            std::lock_guard guard(s.lock);
            loadLogConfig(s);
        }
        LogInfo("log4me:application starting....");
    } catch (...) {  // loading must never fail for the host; the logger stays as it is
    }
}

void Log4meShutdown() noexcept {
    try {
        LogInfo("log4me:application stoping....");
    } catch (...) {  // unloading must never fail for the host
    }
    LoggerState& s = state();
    std::lock_guard guard(s.lock);
    s.openFile.reset();
    s.currentFile.clear();
    s.logFolder.clear();
    // A stopped logger writes nothing: with the folder cleared a line would
    // land in whatever folder the host happens to run in.
    s.errorSwitch = false;
    s.infoSwitch = false;
}

void setLog4meHostFolderForTesting(std::string nativeFolder) {
    LoggerState& s = state();
    std::lock_guard guard(s.lock);
    s.hostFolderOverride = std::move(nativeFolder);
}

}  // namespace vusk::backend
