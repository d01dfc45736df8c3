#include "platform/ini_file.h"

#include <cerrno>
#include <filesystem>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/gbk_text.h"
#include "platform/named_lock.h"
#include "platform/size_limits.h"
#include "platform/winpath.h"

namespace vusk::platform {
namespace fs = std::filesystem;
namespace {

constexpr std::size_t kMaxValueBytes = 2047;  // the 2048-byte buffer of the profile call, less its NUL
constexpr int kWriterWaitMs = 10000;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view stripBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string valueOfLine(std::string_view line, std::size_t equalsPos) {
    std::string_view value = stripBlanks(line.substr(equalsPos + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return gbk::leftBytes(value, kMaxValueBytes);
}

// The file's content; nothing when it does not exist. Throws when it exists
// but cannot be read, so a writer never replaces a file it could not see.
std::optional<std::string> readContent(const std::string& path) {
    try {
        return readFile(path, limits::kIniFileBytes);
    } catch (const FileError& e) {
        if (e.systemError() == ENOENT || e.systemError() == ENOTDIR) return std::nullopt;
        throw;  // the file layer's text says which file and why
    }
}

// One replacement of the file with `apply`'s edits made to what the file
// holds now.
template <typename Apply>
void rewrite(const std::string& path, Apply apply) {
    const fs::path native = toNativePath(path);
    std::error_code ec;
    if (!fs::is_directory(native.parent_path(), ec)) {
        // The system folder always exists on Windows; in a fresh emulated root
        // it may not yet. Any other missing folder fails as it does there.
        if (native.parent_path() != toNativePath(systemFolder()) || !makeDirectories(systemFolder()))
            throw Error("Unable to write to " + path);
    }
    // Writers in other processes take turns, so no one's key is lost between
    // another's read and rename. After a long wait the write goes ahead.
    NamedLock turn("profile:" + native.lexically_normal().string(), kWriterWaitMs);
    const std::optional<std::string> content = readContent(path);
    IniDocument document(content ? *content : std::string_view());
    apply(document);
    try {
        replaceFile(path, document.text());
    } catch (const Error&) {
        throw Error("Unable to write to " + path);
    }
}

}  // namespace

// ---- IniDocument --------------------------------------------------------

IniDocument::IniDocument(std::string_view content) {
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos) end = content.size();
        std::size_t stop = end;
        if (stop > start && content[stop - 1] == '\r') --stop;
        addLine(std::string(content.substr(start, stop - start)), lines_.size());
        start = end + 1;
    }
}

IniDocument::Line IniDocument::parse(std::string_view line) {
    Line parsed;
    const std::string_view body = stripBlanks(line);
    const std::size_t bodyBegin = static_cast<std::size_t>(body.data() - line.data());
    bool done = body.empty() || body.front() == ';';
    if (!done && body.front() == '[') {
        // The name runs to the last "]" that stands as a character of its own.
        std::size_t close = npos;
        for (std::size_t i = gbk::find(body, ']', 1); i != npos; i = gbk::find(body, ']', i + 1)) close = i;
        if (close != npos) {
            const std::string_view name = stripBlanks(body.substr(1, close - 1));
            parsed.kind = Line::Section;
            parsed.nameBegin = name.empty() ? bodyBegin + 1 : static_cast<std::size_t>(name.data() - line.data());
            parsed.nameLength = name.size();
            done = true;
        }
    }
    if (!done) {
        const std::size_t equals = line.find('=');  // "=" is below 0x40: never a trail byte
        if (equals != npos) {
            const std::string_view name = stripBlanks(line.substr(0, equals));
            parsed.kind = Line::Key;
            parsed.nameBegin = name.empty() ? 0 : static_cast<std::size_t>(name.data() - line.data());
            parsed.nameLength = name.size();
            parsed.equalsPos = equals;
        }
    }
    return parsed;
}

void IniDocument::addLine(std::string text, std::size_t at) {
    const Line parsed = parse(text);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(text));
    parsed_.insert(parsed_.begin() + static_cast<std::ptrdiff_t>(at), parsed);
    if (at + 1 == parsed_.size()) {
        if (parsed.kind == Line::Section) sections_.push_back(at);
        return;
    }
    sections_.clear();
    for (std::size_t i = 0; i < parsed_.size(); ++i)
        if (parsed_[i].kind == Line::Section) sections_.push_back(i);
}

std::string_view IniDocument::nameOf(std::size_t line) const {
    return std::string_view(lines_[line]).substr(parsed_[line].nameBegin, parsed_[line].nameLength);
}

IniDocument::SectionRange IniDocument::findSection(std::string_view section) const {
    SectionRange range;
    const std::string_view wanted = stripBlanks(section);
    for (std::size_t s = 0; s < sections_.size(); ++s) {
        if (!gbk::iequals(nameOf(sections_[s]), wanted)) continue;
        range.begin = sections_[s] + 1;
        range.end = s + 1 < sections_.size() ? sections_[s + 1] : parsed_.size();
        return range;
    }
    return range;
}

std::size_t IniDocument::findKey(const SectionRange& range, std::string_view key) const {
    const std::string_view wanted = stripBlanks(key);
    for (std::size_t i = range.begin; i < range.end; ++i)
        if (parsed_[i].kind == Line::Key && gbk::iequals(nameOf(i), wanted)) return i;
    return npos;
}

std::string IniDocument::readString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
    const SectionRange range = findSection(section);
    if (range.begin == npos) return std::string(defaultValue);
    const std::size_t at = findKey(range, key);
    if (at == npos) return std::string(defaultValue);
    return valueOfLine(lines_[at], parsed_[at].equalsPos);
}

bool IniDocument::sectionExists(std::string_view section) const { return findSection(section).begin != npos; }

void IniDocument::writeString(std::string_view section, std::string_view key, std::string_view value) {
    std::string keyLine = std::string(stripBlanks(key)) + "=" + std::string(value);
    const SectionRange range = findSection(section);
    if (range.begin == npos) {
        addLine("[" + std::string(stripBlanks(section)) + "]", lines_.size());
        addLine(std::move(keyLine), lines_.size());
    } else if (const std::size_t at = findKey(range, key); at != npos) {
        // Keep the key as the file spells it; only the value changes.
        lines_[at].resize(parsed_[at].equalsPos + 1);
        lines_[at].append(value);
    } else {
        // After the section's last non-blank line, so blank separators stay in place.
        std::size_t insertAt = range.begin;
        for (std::size_t i = range.begin; i < range.end; ++i)
            if (!stripBlanks(lines_[i]).empty()) insertAt = i + 1;
        addLine(std::move(keyLine), insertAt);
    }
}

std::string IniDocument::text() const {
    std::size_t size = 0;
    for (const std::string& line : lines_) size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const std::string& line : lines_) out.append(line).append("\r\n");
    return out;
}

// ---- IniFile ------------------------------------------------------------

IniFile::IniFile(std::string windowsPath) : path_(std::move(windowsPath)) {}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    return IniSnapshot(path_).readString(section, key, defaultValue);
}

bool IniFile::sectionExists(std::string_view section) const {
    try {
        const std::optional<std::string> content = readContent(path_);
        return content && IniDocument(*content).sectionExists(section);
    } catch (const Error&) {
        return false;
    }
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    rewrite(path_, [&](IniDocument& document) { document.writeString(section, key, value); });
}

// ---- IniSnapshot --------------------------------------------------------

IniSnapshot::IniSnapshot(std::string windowsPath) : path_(std::move(windowsPath)) {
    try {
        content_ = readContent(path_);
        if (content_) document_ = IniDocument(*content_);
    } catch (const Error& e) {
        readFailure_ = e.what();  // reads as a missing file
    }
}

void IniSnapshot::writeString(std::string_view section, std::string_view key, std::string_view value) {
    document_.writeString(section, key, value);
    writes_.push_back({std::string(section), std::string(key), std::string(value)});
}

void IniSnapshot::save() {
    if (writes_.empty()) return;
    const std::vector<Write> writes = std::move(writes_);
    writes_.clear();
    if (content_ && document_.text() == *content_) return;
    rewrite(path_, [&](IniDocument& document) {
        for (const Write& w : writes) document.writeString(w.section, w.key, w.value);
    });
}

}  // namespace vusk::platform
