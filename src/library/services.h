#pragma once
// The handlers' services as the process has them: the operator chosen by
// ui::currentOperator, the back end through CallBackEnd, the vendor
// libraries, and the dispatcher itself for envelopes a handler builds.
#include "core/services.h"

namespace vusk::library {

core::Services& processServices();

// Frees the card driver and the identity-card reader, which stay loaded once
// found; the next read loads them again (tests between emulated roots).
void unloadVendorLibraries();

}  // namespace vusk::library
