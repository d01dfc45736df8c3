#pragma once
// The handlers' services as the process has them: the operator chosen by
// ui::currentOperator, the back end through CallBackEnd, and the dispatcher
// itself for envelopes a handler builds.
#include "core/services.h"

namespace vusk::library {

core::Services& processServices();

}  // namespace vusk::library
