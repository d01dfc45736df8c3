#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/error.h"
#include "platform/gbk_text.h"
#include "platform/named_lock.h"
#include "platform/winpath.h"

namespace vusk::platform {
namespace fs = std::filesystem;
namespace {

constexpr size_t kMaxValueBytes = 2047;  // the 2048-byte buffer of the profile call, less its NUL

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view stripBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// One line of the file as it relates to the profile structure.
struct ParsedLine {
    enum Kind { Other, Section, Key } kind = Other;
    std::string_view name;   // section or key name, blanks stripped
    size_t equalsPos = 0;    // Key: position of the "=" in the line
};

ParsedLine parseLine(std::string_view line) {
    ParsedLine parsed;
    std::string_view body = stripBlanks(line);
    if (body.empty() || body.front() == ';') return parsed;
    if (body.front() == '[') {
        // The name runs to the last "]" that stands as a character of its own.
        size_t close = std::string_view::npos;
        for (size_t i = gbk::find(body, ']', 1); i != std::string_view::npos; i = gbk::find(body, ']', i + 1))
            close = i;
        if (close != std::string_view::npos) {
            parsed.kind = ParsedLine::Section;
            parsed.name = stripBlanks(body.substr(1, close - 1));
            return parsed;
        }
    }
    size_t equals = line.find('=');  // "=" is below 0x40: never a trail byte
    if (equals == std::string_view::npos) return parsed;
    parsed.kind = ParsedLine::Key;
    parsed.name = stripBlanks(line.substr(0, equals));
    parsed.equalsPos = equals;
    return parsed;
}

std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        size_t stop = end;
        if (stop > start && content[stop - 1] == '\r') --stop;
        lines.emplace_back(content, start, stop - start);
        start = end + 1;
    }
    return lines;
}

// The file's content; nothing when it does not exist. Throws when it exists
// but cannot be read, so a writer never replaces a file it could not see.
std::optional<std::string> readContent(const fs::path& native, const std::string& windowsPath) {
    std::error_code ec;
    if (!fs::exists(native, ec)) return std::nullopt;
    std::ifstream in(native, std::ios::binary);
    if (!in) throw Error("Unable to read " + windowsPath);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Range [begin, end) of the lines belonging to the first matching section
// (header excluded); begin is npos when the section is missing.
struct SectionRange {
    size_t header = std::string::npos, begin = std::string::npos, end = 0;
};

SectionRange findSection(const std::vector<std::string>& lines, std::string_view section) {
    SectionRange range;
    std::string_view wanted = stripBlanks(section);
    for (size_t i = 0; i < lines.size(); ++i) {
        ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind != ParsedLine::Section) continue;
        if (range.begin != std::string::npos) {
            range.end = i;
            return range;
        }
        if (gbk::iequals(parsed.name, wanted)) {
            range.header = i;
            range.begin = i + 1;
        }
    }
    range.end = lines.size();
    return range;
}

size_t findKey(const std::vector<std::string>& lines, const SectionRange& range, std::string_view key) {
    std::string_view wanted = stripBlanks(key);
    for (size_t i = range.begin; i < range.end; ++i) {
        ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind == ParsedLine::Key && gbk::iequals(parsed.name, wanted)) return i;
    }
    return std::string::npos;
}

std::string valueOfLine(std::string_view line, size_t equalsPos) {
    std::string_view value = stripBlanks(line.substr(equalsPos + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    size_t cut = 0;
    while (cut < value.size()) {
        size_t n = gbk::charLength(value, cut);
        if (cut + n > kMaxValueBytes) break;
        cut += n;
    }
    return std::string(value.substr(0, cut));
}

// Writes next to the target and renames over it, so a crash leaves either
// the old file or the new one, never half of one.
void replaceFile(const fs::path& native, const std::string& content, const std::string& windowsPath) {
    const std::string failure = "Unable to write to " + windowsPath;
    std::string tempName = (native.parent_path() / ("." + native.filename().string() + ".XXXXXX")).string();
    int fd = mkstemp(tempName.data());
    if (fd < 0) throw Error(failure);
    struct stat existing {};
    if (stat(native.c_str(), &existing) == 0) fchmod(fd, existing.st_mode & 07777);
    else fchmod(fd, 0644);
    size_t written = 0;
    while (written < content.size()) {
        ssize_t n = write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    bool ok = written == content.size();
    if (close(fd) != 0) ok = false;
    if (ok && std::rename(tempName.c_str(), native.c_str()) == 0) return;
    unlink(tempName.c_str());
    throw Error(failure);
}

}  // namespace

IniFile::IniFile(std::string windowsPath) : path_(std::move(windowsPath)) {}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    std::optional<std::string> content;
    try {
        content = readContent(toNativePath(path_), path_);
    } catch (const Error&) {
        return std::string(defaultValue);  // an unreadable file reads as a missing one
    }
    if (!content) return std::string(defaultValue);
    std::vector<std::string> lines = splitLines(*content);
    SectionRange range = findSection(lines, section);
    if (range.begin == std::string::npos) return std::string(defaultValue);
    size_t at = findKey(lines, range, key);
    if (at == std::string::npos) return std::string(defaultValue);
    return valueOfLine(lines[at], parseLine(lines[at]).equalsPos);
}

bool IniFile::sectionExists(std::string_view section) const {
    try {
        std::optional<std::string> content = readContent(toNativePath(path_), path_);
        return content && findSection(splitLines(*content), section).begin != std::string::npos;
    } catch (const Error&) {
        return false;
    }
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    fs::path native = toNativePath(path_);
    std::error_code ec;
    if (!fs::is_directory(native.parent_path(), ec)) {
        // The system folder always exists on Windows; in a fresh emulated root
        // it may not yet. Any other missing folder fails as it does there.
        if (native.parent_path() != toNativePath(systemFolder()) || !makeDirectories(systemFolder()))
            throw Error("Unable to write to " + path_);
    }
    // Writers in other processes take turns, so no one's key is lost between
    // another's read and rename. After a long wait the write goes ahead.
    NamedLock turn("profile:" + native.lexically_normal().string(), 10000);
    std::optional<std::string> content = readContent(native, path_);
    std::vector<std::string> lines = content ? splitLines(*content) : std::vector<std::string>{};
    std::string keyLine = std::string(stripBlanks(key)) + "=" + std::string(value);

    SectionRange range = findSection(lines, section);
    if (range.begin == std::string::npos) {
        lines.push_back("[" + std::string(stripBlanks(section)) + "]");
        lines.push_back(keyLine);
    } else if (size_t at = findKey(lines, range, key); at != std::string::npos) {
        // Keep the key as the file spells it; only the value changes.
        std::string& line = lines[at];
        line = line.substr(0, parseLine(line).equalsPos + 1) + std::string(value);
    } else {
        // After the section's last non-blank line, so blank separators stay in place.
        size_t insertAt = range.begin;
        for (size_t i = range.begin; i < range.end; ++i)
            if (!stripBlanks(lines[i]).empty()) insertAt = i + 1;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), keyLine);
    }

    std::string out;
    for (const std::string& line : lines) out.append(line).append("\r\n");
    replaceFile(native, out, path_);
}

}  // namespace vusk::platform
