/*
 * Binds the selection rules of ProcessChoice to operators, with one shared instance behind the
 * public functions.
 */
#include "ui/current_operator.h"

#include "ui/process_choice.h"
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

ProcessChoice<Operator>& choice() {
    static ProcessChoice<Operator> instance(
        "VUSK_OPERATOR_SCRIPT",
        [](const std::string& path) { return std::make_unique<ScriptedOperator>(ScriptedOperator::fromFile(path)); },
        std::make_unique<ScriptedOperator>());
    return instance;
}

}  // namespace

Operator& currentOperator() { return choice().current(); }

void setOperatorForTesting(std::shared_ptr<Operator> op) { choice().setForTesting(std::move(op)); }

// Installing a factory also destroys the operator the previous factory made, so no reference to
// that one may still be in use.
void setDefaultOperatorFactory(std::function<std::unique_ptr<Operator>()> factory) {
    choice().setDefaultFactory(std::move(factory));
}

}  // namespace vusk::ui
