#pragma once
// What the exports do, apart from the C boundary: one request text in, the
// reply text out (host_reply.h writes it into the host's buffer).
#include <mutex>
#include <string>
#include <string_view>

namespace vusk::library {

// Every export holds this lock for its whole call: the settings group and the
// other process-wide values are rewritten by each call. Recursive, because a
// handler may run an export from inside another.
std::recursive_mutex& exportLock();

// Installs the route table once (first call).
void ensureRoutes();

struct InvokeResult {
    std::string reply;
    std::string bizType;  // params.biztype of the envelope; empty when there is none
};

// The invoke road: reload the settings, read the envelope, check the
// function name, dispatch. Never throws.
InvokeResult invokeRequest(std::string_view request) noexcept;

}  // namespace vusk::library
