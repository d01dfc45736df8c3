#include "ui/scripted/operator_script.h"

#include <algorithm>
#include <cctype>

#include "platform/encoding.h"
#include "platform/error.h"

namespace vusk::ui {
namespace {

// The script is UTF-8: every byte of a multi-byte character is >= 0x80, so the
// ASCII delimiters below can be found byte by byte.
std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

[[noreturn]] void fail(int line, const std::string& why) {
    throw Error("operator script line " + std::to_string(line) + ": " + why);
}

ScriptAnswer parseMessage(int line, std::string_view answer) {
    ScriptAnswer result;
    result.kind = DialogKind::Message;
    result.line = line;
    const std::string word = lowered(answer);
    if (word == "ok") result.button = Answer::Ok;
    else if (word == "cancel") result.button = Answer::Cancel;
    else if (word == "yes") result.button = Answer::Yes;
    else if (word == "no") result.button = Answer::No;
    else fail(line, "message answer must be ok, cancel, yes or no");
    return result;
}

ScriptAnswer parseInput(int line, std::string_view answer) {
    ScriptAnswer result;
    result.kind = DialogKind::Input;
    result.line = line;
    const std::string word = lowered(answer);
    if (word == "cancel") {
        result.input = InputAction::Cancel;
    } else if (word == "keep") {
        result.input = InputAction::Keep;
    } else {
        result.input = InputAction::Type;
        if (answer.size() >= 2 && answer.front() == '"' && answer.back() == '"') {
            answer = answer.substr(1, answer.size() - 2);
        }
        result.text = platform::utf8ToGbk(answer);
    }
    return result;
}

}  // namespace

std::vector<ScriptAnswer> parseOperatorScript(std::string_view utf8Script) {
    std::vector<ScriptAnswer> answers;
    int lineNumber = 0;
    while (!utf8Script.empty()) {
        const size_t end = utf8Script.find('\n');
        std::string_view line = trimmed(utf8Script.substr(0, end));
        utf8Script = end == std::string_view::npos ? std::string_view{} : utf8Script.substr(end + 1);
        ++lineNumber;
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line = trimmed(line.substr(3));
        if (line.empty() || line.front() == '#') continue;

        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) fail(lineNumber, "expected `kind: answer`");
        const std::string kind = lowered(trimmed(line.substr(0, colon)));
        const std::string_view answer = trimmed(line.substr(colon + 1));
        if (kind == "message") answers.push_back(parseMessage(lineNumber, answer));
        else if (kind == "input") answers.push_back(parseInput(lineNumber, answer));
        else fail(lineNumber, "unknown dialog kind \"" + platform::utf8ToGbk(kind) + "\"");
    }
    return answers;
}

const char* dialogKindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::Message: return "message";
        case DialogKind::Input: return "input";
    }
    return "?";
}

}  // namespace vusk::ui
