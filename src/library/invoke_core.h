#pragma once
// What the exports do, apart from the C boundary: one request text in, the
// reply text out, and the rules for writing it into host buffers.
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace vusk::library {

// The size of the scratch buffer behind node_invoke and nodeaddon_invoke.
inline constexpr std::size_t kScratchSize = 2048;

// Every export holds this lock for its whole call: the settings group and the
// other process-wide values are rewritten by each call. Recursive, because a
// handler may run an export from inside another.
std::recursive_mutex& exportLock();

// Installs the route table once (first call).
void ensureRoutes();

// The invoke road: reload the settings, read the envelope, check the
// function name, dispatch. Never throws.
std::string invokeRequest(std::string_view request) noexcept;

// invoke's buffer write: bytes 0-3 set to blanks, then the reply and one zero byte.
void writeInvokeReply(char* buffer, std::string_view reply) noexcept;

// What the 2048-byte scratch holds up to its first zero byte: the reply cut to
// at most 2047 bytes at a GBK character boundary (and at an inner zero byte).
std::string scratchText(std::string_view reply);

// The Base64 texts of node_invoke and nodeaddon_invoke for a reply.
std::string nodeInvokeText(std::string_view reply);
std::string nodeAddonInvokeText(std::string_view reply);

}  // namespace vusk::library
