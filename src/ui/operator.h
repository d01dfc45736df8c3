#pragma once
// The operator interface: every dialog the library shows goes through one
// `Operator`, so the core and the business code never touch a widget and every
// road can run unattended (the scripted operator) or on screen (the Qt one).
//
// All texts are GBK. Every call comes on the host's thread and blocks until the
// operator answers. Implementations override the protected `show*` hooks; the
// public calls fix what is decided by rule rather than by the view (for now the
// masking of the input box), so every implementation applies it the same way.
//
// Later dialogs (the wait splash, the busy cursor, the credential choice, code
// entry, failure reasons) are added as further public calls with their own hook.
#include <functional>
#include <memory>
#include <string>

namespace vusk::ui {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };

// What a box answers when it is closed without a button (Esc, the close box,
// an operator script that has run out).
inline Answer escapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
    }
    return Answer::Cancel;
}

struct MessageBoxRequest {
    std::string text;
    std::string caption;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
};

struct InputQueryRequest {
    std::string caption;
    std::string prompt;
    bool masked = false;  // typed characters show as "*"
};

class Operator {
public:
    virtual ~Operator() = default;

    // A modal message box; the answer is one of its buttons.
    Answer messageBox(const std::string& text, const std::string& caption, Buttons buttons,
                      Icon icon);

    // The modal input box. True when the operator confirmed; `value` then holds
    // the edited text. On cancel `value` is left as it was.
    bool inputQuery(const std::string& caption, const std::string& prompt, std::string& value);

protected:
    virtual Answer showMessageBox(const MessageBoxRequest& request) = 0;
    // `value` comes in as the text to offer; written only on confirmation.
    virtual bool showInputQuery(const InputQueryRequest& request, std::string& value) = 0;
};

// The process-wide operator. Chosen in this order: one set by a test; else a
// scripted operator reading the file named by VUSK_OPERATOR_SCRIPT (when that
// variable is set and not empty); else the one made by the default factory
// (the composition root installs the Qt operator); else a scripted operator
// with an empty script, which never blocks. The chosen operator is kept for
// the process; a changed VUSK_OPERATOR_SCRIPT is read afresh.
// Throws vusk::Error when the script file cannot be read or parsed.
Operator& currentOperator();

// An empty pointer removes the test's operator.
void setOperatorForTesting(std::shared_ptr<Operator> op);

void setDefaultOperatorFactory(std::function<std::unique_ptr<Operator>()> factory);

}  // namespace vusk::ui
