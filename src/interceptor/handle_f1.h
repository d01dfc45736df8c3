#pragma once
// Business type F1 as the dispatcher routes it: the settlement audit of the
// monitoring interceptor, whose result and answer are not the caller's
// business.
#include <string>

#include "core/call.h"
#include "core/services.h"

namespace vusk::interceptor {

// Runs Intercept with the call's hid, business type, ip and indata; `reply`
// stays as it was. Failures of the interceptor are raised (they end the
// dispatch).
void HandleF1(const core::Call& call, core::Services& services, std::string& reply);

}  // namespace vusk::interceptor
