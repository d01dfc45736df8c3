/*
 * Creates the Qt operator and passes its ownership to the caller.
 */
#include "ui/qt/qt_operator.h"

namespace vusk::ui {

std::unique_ptr<Operator> makeQtOperator() { return std::make_unique<QtOperator>(); }

}  // namespace vusk::ui
