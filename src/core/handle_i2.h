#pragma once
// Business type I2: the treatment query, forwarded unchanged to the
// card-reading trade service as an I1 transaction.
#include <string>

#include "core/call.h"
#include "core/services.h"

namespace vusk::core {

// The reply is the back end's I1 reply or an error reply with APP "I1"; the
// back-end call writes its own log records. Never throws.
void ForwardI2(const Call& call, Services& services, std::string& reply);

}  // namespace vusk::core
