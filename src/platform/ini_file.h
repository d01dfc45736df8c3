#pragma once
// INI files with the semantics of the Windows profile functions
// (GetPrivateProfileString / WritePrivateProfileString) that the settings file
// relies on. Bytes are kept as they are (GBK); section and key names are
// compared without regard to ASCII case; a value read holds at most 2047
// bytes; blanks around a value and one surrounding pair of quotes are
// stripped on reading. Every call reads or rewrites the file afresh.
// Lines are read with CR LF or LF ends and written with CR LF. The first
// section of a name and its first key of a name count (later copies are kept
// but never read). The path is a Windows path (or a native absolute one).
#include <string>
#include <string_view>

namespace vusk::platform {

class IniFile {
public:
    explicit IniFile(std::string windowsPath);

    const std::string& path() const { return path_; }

    // A missing file, section or key gives `defaultValue`.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    // Creates the file and the section (at the end) when missing, replaces an
    // existing key's value in place, adds a new key after the section's last
    // line, and keeps every other line. The file is replaced atomically (a
    // temporary file renamed over it) while writers of other processes wait
    // their turn (a named lock). A missing folder is not made, as on
    // Windows, except the system folder, which always exists there.
    // Throws vusk::Error ("Unable to write to <path>") when the file cannot be written.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    bool sectionExists(std::string_view section) const;

private:
    std::string path_;
};

}  // namespace vusk::platform
