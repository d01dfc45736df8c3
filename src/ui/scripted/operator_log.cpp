/*
 * Builds JSON objects as text and appends finished lines to the file named by the environment.
 * LogFields gathers its members in one string: the adders write the separator and name through
 * name() and then the value, and json() adds the braces, which is also how one object is nested in
 * another. Text values arrive in GBK and are converted before quoting, while names are written as
 * they are.
 */
#include "ui/scripted/operator_log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/encoding.h"
#include "platform/error.h"
#include "platform/file.h"

namespace vusk::ui {
namespace {

// Standard JSON escapes: the log is read by JSON tools, not by the system's
// own reader.
void appendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    // The unsigned type matters: the bytes of a multi-byte UTF-8 character are 0x80 or above and
    // must pass unchanged, but as signed values they would fall below 0x20 and be escaped.
    for (unsigned char c : utf8) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

}  // namespace

void LogFields::name(std::string_view name) {
    // An empty string means this is the first member, so no comma leads the object.
    if (!members_.empty()) members_ += ',';
    appendQuoted(members_, name);
    members_ += ':';
}

void LogFields::text(std::string_view fieldName, std::string_view gbk) {
    name(fieldName);
    appendQuoted(members_, platform::gbkToUtf8(gbk));
}

void LogFields::flag(std::string_view fieldName, bool value) {
    name(fieldName);
    members_ += value ? "true" : "false";
}

void LogFields::object(std::string_view fieldName, const LogFields& fields) {
    name(fieldName);
    // Copies the text as it is now; members added to `fields` later do not show up here.
    members_ += fields.json();
}

void LogFields::number(std::string_view fieldName, long long value) {
    name(fieldName);
    members_ += std::to_string(value);
}

void LogFields::texts(std::string_view fieldName, const std::vector<std::string>& gbk) {
    name(fieldName);
    members_ += '[';
    for (size_t i = 0; i < gbk.size(); ++i) {
        if (i > 0) members_ += ',';
        appendQuoted(members_, platform::gbkToUtf8(gbk[i]));
    }
    members_ += ']';
}

void LogFields::objects(std::string_view fieldName, const std::vector<LogFields>& items) {
    name(fieldName);
    members_ += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) members_ += ',';
        members_ += items[i].json();
    }
    members_ += ']';
}

std::string LogFields::json() const { return "{" + members_ + "}"; }

void appendOperatorLog(std::string_view line) {
    // Looked up on every call, so a change of the variable takes effect with the next line.
    const char* path = std::getenv("VUSK_OPERATOR_LOG");
    if (path == nullptr || *path == '\0') return;
    // Line and break are joined first, so they go out in a single append.
    std::string bytes(line);
    bytes += '\n';
    try {
        // A native path from the environment, made absolute so that it is never read as a Windows path.
        std::error_code ec;
        platform::appendFile(std::filesystem::absolute(path, ec).string(), bytes);
    } catch (const platform::FileError& e) {
        throw Error(std::string("operator log not writable: ") + path + ": " + platform::systemErrorText(e.systemError()));
    }
}

}  // namespace vusk::ui
