#pragma once
// INI files with the semantics of the Windows profile functions
// (GetPrivateProfileString / WritePrivateProfileString) that the settings file
// relies on. Bytes are kept as they are (GBK); section and key names are
// compared without regard to ASCII case; a value read holds at most 2047
// bytes; blanks around a value and one surrounding pair of quotes are
// stripped on reading. Lines are read with CR LF or LF ends and written with
// CR LF. The first section of a name and its first key of a name count
// (later copies are kept but never read). The path is a Windows path (or a
// native absolute one).
//
// IniFile reads or rewrites the file afresh at every call, as the profile
// functions do. IniSnapshot reads it once for many look-ups and gathers its
// writes into one replacement: the same bytes as the same writes through
// IniFile one by one.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::platform {

// The lines of one INI text, parsed once, looked up and edited in memory.
class IniDocument {
public:
    IniDocument() = default;
    explicit IniDocument(std::string_view content);

    // A missing section or key gives `defaultValue`.
    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue) const;
    bool sectionExists(std::string_view section) const;
    // Makes the section (at the end) when missing, replaces an existing key's
    // value in place (the key keeps its spelling), adds a new key after the
    // section's last non-blank line, and keeps every other line.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Every line followed by CR LF.
    std::string text() const;

private:
    struct Line {
        enum Kind : unsigned char { Other, Section, Key } kind = Other;
        std::size_t nameBegin = 0, nameLength = 0;  // section or key name, blanks stripped
        std::size_t equalsPos = 0;                   // Key: the "=" in the line
    };
    struct SectionRange {
        std::size_t begin = npos, end = 0;  // the lines after the header, up to the next section
    };
    static constexpr std::size_t npos = std::string::npos;

    static Line parse(std::string_view line);
    void addLine(std::string line, std::size_t at);
    std::string_view nameOf(std::size_t line) const;
    SectionRange findSection(std::string_view section) const;
    std::size_t findKey(const SectionRange& range, std::string_view key) const;

    std::vector<std::string> lines_;
    std::vector<Line> parsed_;
    std::vector<std::size_t> sections_;  // the section lines, in order: look-ups walk these only
};

class IniFile {
public:
    explicit IniFile(std::string windowsPath);

    const std::string& path() const { return path_; }

    // A missing (or unreadable) file, section or key gives `defaultValue`.
    std::string readString(std::string_view section, std::string_view key,
                           std::string_view defaultValue = {}) const;
    // As IniDocument::writeString, creating the file when missing. The file
    // is replaced atomically (platform/file.h) while writers of other
    // processes wait their turn (a named lock). A missing folder is not made,
    // as on Windows, except the system folder, which always exists there.
    // Throws vusk::Error ("Unable to write to <path>") when the file cannot be written.
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    bool sectionExists(std::string_view section) const;

private:
    std::string path_;
};

class IniSnapshot {
public:
    // Reads the file once; a missing or unreadable file reads as empty.
    explicit IniSnapshot(std::string windowsPath);

    // Why an existing file was not read ("" when it was, or is missing): not
    // a regular file, larger than limits::kIniFileBytes, or unreadable. Such
    // a file is not written either: save() fails.
    const std::string& readFailure() const { return readFailure_; }

    std::string readString(std::string_view section, std::string_view key, std::string_view defaultValue = {}) const {
        return document_.readString(section, key, defaultValue);
    }
    // Takes effect in the snapshot at once and in the file at save().
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    // Writes the gathered writes, in their order, into the file as it is now
    // (re-read under the writers' lock, so another process's keys are kept)
    // in one replacement. Nothing happens when they leave the bytes that were
    // read unchanged (an empty key written back empty), so a complete file is
    // not rewritten at every load. Throws as IniFile::writeString does; the
    // writes are then dropped.
    void save();

private:
    struct Write {
        std::string section, key, value;
    };
    std::string path_;
    std::optional<std::string> content_;  // as read; nothing for a missing or unreadable file
    std::string readFailure_;
    IniDocument document_;
    std::vector<Write> writes_;
};

}  // namespace vusk::platform
