#pragma once
// The operator on screen: Qt 6 Widgets dialogs, modal, on the host's thread.
#include <memory>

#include "ui/operator.h"

namespace vusk::ui {

class QtOperator : public Operator {
protected:
    Answer showMessageBox(const MessageBoxRequest& request) override;
    bool showInputQuery(const InputQueryRequest& request, std::string& value) override;
};

// For setDefaultOperatorFactory.
std::unique_ptr<Operator> makeQtOperator();

}  // namespace vusk::ui
