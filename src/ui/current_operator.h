#pragma once
// The process-wide choice of operator, made where a dialog is due (the
// composition root hands it to the handlers as Services::operatorUi).
#include <functional>
#include <memory>

#include "ui/operator.h"

namespace vusk::ui {

// Chosen in this order: one set by a test; else a scripted operator reading
// the file named by VUSK_OPERATOR_SCRIPT (when that variable is set and not
// empty); else the one made by the default factory (the composition root
// installs the Qt operator); else a scripted operator with an empty script,
// which never blocks. The chosen operator is kept for the process; a changed
// VUSK_OPERATOR_SCRIPT is read afresh.
// Throws vusk::Error when the script file cannot be read or parsed.
Operator& currentOperator();

// An empty pointer removes the test's operator.
void setOperatorForTesting(std::shared_ptr<Operator> op);

void setDefaultOperatorFactory(std::function<std::unique_ptr<Operator>()> factory);

}  // namespace vusk::ui
