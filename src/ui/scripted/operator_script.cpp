#include "ui/scripted/operator_script.h"

#include <algorithm>
#include <cctype>

#include "platform/encoding.h"
#include "platform/error.h"
#include "ui/scripted/scripted_dialogs.h"

namespace vusk::ui {
namespace {

// The dialogs that take a script line, by kind.
struct ScriptKind {
    std::string_view name;
    // Empty when the dialog understands `answer`, else what it expects.
    std::string (*problem)(std::string_view answer);
};

constexpr ScriptKind kScriptKinds[] = {
    {MessageBoxRequest::kKind, &messageAnswerProblem},
    {InputQueryRequest::kKind, &inputAnswerProblem},
    {TreatmentDialogRequest::kKind, &treatmentAnswerProblem},
    {VideoFormRequest::kKind, &cameraAnswerProblem},
    {ReasonDialogRequest::kKind, &reasonAnswerProblem},
    {CredentialDialogRequest::kKind, &credentialAnswerProblem},
    {CodeEntryRequest::kKind, &codeEntryAnswerProblem},
    {ReportPreviewRequest::kKind, &previewAnswerProblem},
    {PrintDialogRequest::kKind, &printAnswerProblem},
};

// The script is UTF-8: every byte of a multi-byte character is >= 0x80, so the
// ASCII delimiters below can be found byte by byte.
std::string_view trimmed(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

[[noreturn]] void fail(int line, const std::string& why) {
    throw Error("operator script line " + std::to_string(line) + ": " + why);
}

}  // namespace

std::string typedText(std::string_view answer) {
    if (answer.size() >= 2 && answer.front() == '"' && answer.back() == '"') answer = answer.substr(1, answer.size() - 2);
    return platform::utf8ToGbk(answer);
}

std::string lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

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
        const auto* row = std::find_if(std::begin(kScriptKinds), std::end(kScriptKinds),
                                       [&](const ScriptKind& k) { return k.name == kind; });
        if (row == std::end(kScriptKinds))
            fail(lineNumber, "unknown dialog kind \"" + platform::utf8ToGbk(kind) + "\"");
        if (std::string problem = row->problem(answer); !problem.empty()) fail(lineNumber, problem);
        answers.push_back({kind, std::string(answer), lineNumber});
    }
    return answers;
}

}  // namespace vusk::ui
