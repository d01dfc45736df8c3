#include "ui/current_operator.h"

#include <cstdlib>
#include <mutex>
#include <string>

#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {
namespace {

struct OperatorRegistry {
    std::mutex mutex;
    std::shared_ptr<Operator> testOperator;
    std::string scriptPath;
    std::unique_ptr<ScriptedOperator> scriptOperator;
    std::function<std::unique_ptr<Operator>()> defaultFactory;
    std::unique_ptr<Operator> defaultOperator;
    ScriptedOperator silentOperator;
};

OperatorRegistry& registry() {
    static OperatorRegistry instance;
    return instance;
}

}  // namespace

Operator& currentOperator() {
    OperatorRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    if (r.testOperator) return *r.testOperator;

    const char* script = std::getenv("VUSK_OPERATOR_SCRIPT");
    if (script != nullptr && *script != '\0') {
        if (!r.scriptOperator || r.scriptPath != script) {
            r.scriptOperator = std::make_unique<ScriptedOperator>(ScriptedOperator::fromFile(script));
            r.scriptPath = script;
        }
        return *r.scriptOperator;
    }

    if (!r.defaultOperator && r.defaultFactory) r.defaultOperator = r.defaultFactory();
    if (r.defaultOperator) return *r.defaultOperator;
    return r.silentOperator;
}

void setOperatorForTesting(std::shared_ptr<Operator> op) {
    OperatorRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.testOperator = std::move(op);
}

void setDefaultOperatorFactory(std::function<std::unique_ptr<Operator>()> factory) {
    OperatorRegistry& r = registry();
    std::lock_guard lock(r.mutex);
    r.defaultFactory = std::move(factory);
    r.defaultOperator.reset();
}

}  // namespace vusk::ui
