#pragma once
// INI files with the semantics of the Windows profile functions
// (GetPrivateProfileString / WritePrivateProfileString) that the settings file
// relies on. Bytes are kept as they are (GBK); section and key names are
// compared without regard to ASCII case; a value read holds at most 2047
// bytes; blanks around a value and one surrounding pair of quotes are
// stripped on reading. Every call reads or rewrites the file afresh.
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
    // Creates the file and the section when missing and keeps every other line.
    // Throws vusk::Error when the file cannot be written.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    bool sectionExists(std::string_view section) const;

private:
    std::string path_;
};

}  // namespace vusk::platform
