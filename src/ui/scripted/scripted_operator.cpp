#include "ui/scripted/scripted_operator.h"

#include <filesystem>
#include <functional>

#include "platform/error.h"
#include "platform/file.h"
#include "platform/size_limits.h"

namespace vusk::ui {

std::string_view ShownDialog::kind() const {
    return std::visit([](const auto& r) { return std::decay_t<decltype(r)>::kKind; }, request);
}

ScriptedOperator::ScriptedOperator(std::vector<ScriptAnswer> answers) : answers_(std::move(answers)) {}

ScriptedOperator ScriptedOperator::fromText(std::string_view utf8Script) {
    return ScriptedOperator(parseOperatorScript(utf8Script));
}

ScriptedOperator ScriptedOperator::fromFile(const std::string& path) {
    std::string script;
    try {
        // The path comes from the environment: a native one, made absolute so
        // that it is never read as a Windows path.
        std::error_code ec;
        script = platform::readFile(std::filesystem::absolute(path, ec).string(), limits::kOperatorScriptBytes);
    } catch (const Error&) {
        throw Error("operator script not readable: " + path);
    }
    return fromText(script);
}

void ScriptedOperator::setScript(std::string_view utf8Script) {
    answers_ = parseOperatorScript(utf8Script);
    next_ = 0;
}

void ScriptedOperator::record(ShownDialog dialog) {
    LogFields request;
    std::visit([&](const auto& r) { describe(r, request); }, dialog.request);
    LogFields line;
    line.text("time", platform::formatDateTime("yyyy-mm-dd hh:nn:ss.zzz", dialog.at));
    line.text("kind", dialog.kind());
    line.object("request", request);
    line.text("answer", dialog.answer);
    // The latest dialogs only, so an unattended process does not grow without end.
    if (shown_.size() == limits::kScriptRecordDialogs) shown_.pop_front();
    shown_.push_back(std::move(dialog));
    appendOperatorLog(line.json());
}

ScriptedOperator::Turn::Turn(ScriptedOperator& op, DialogRequest request)
    : op_(op), dialog_{std::move(request), {}, platform::localNow()} {}

ScriptedOperator::Turn::~Turn() {
    // A log that cannot be written never changes the answer.
    try {
        op_.record(std::move(dialog_));
    } catch (...) {
    }
}

const ScriptAnswer* ScriptedOperator::Turn::next() const {
    if (op_.next_ == op_.answers_.size()) return nullptr;
    const ScriptAnswer& answer = op_.answers_[op_.next_];
    if (answer.kind != dialog_.kind()) {
        throw Error("operator script line " + std::to_string(answer.line) + ": the script answers a " +
                    answer.kind + " but a " + std::string(dialog_.kind()) + " was shown");
    }
    return &answer;
}

std::string ScriptedOperator::Turn::lineRef() const {
    return "operator script line " + std::to_string(op_.answers_[op_.next_].line) + ": ";
}

void ScriptedOperator::Turn::answer(std::string words, bool fromScript) {
    if (fromScript) ++op_.next_;
    dialog_.answer = std::move(words);
}

namespace {

// Records its closing when the handle lets it go.
class ScriptedModelessView : public Modeless::View {
public:
    explicit ScriptedModelessView(std::function<void()> onClose) : onClose_(std::move(onClose)) {}
    ~ScriptedModelessView() override { onClose_(); }

private:
    std::function<void()> onClose_;
};

}  // namespace

Modeless ScriptedOperator::modeless(DialogRequest request) {
    Turn(*this, request).answer("shown", false);
    return Modeless(std::make_unique<ScriptedModelessView>(
        [this, request = std::move(request)] { Turn(*this, request).answer("closed", false); }));
}

}  // namespace vusk::ui
