#pragma once
// The one rule for writing a reply into a buffer of the host's. Every export
// that writes into a host buffer writes through writeHostReply: invoke,
// qorvan_invoke, node_invoke, nodeaddon_invoke, ReadIdentity, ReadIdentityA
// and NationECCode_invoke, and so must any export added later (give it a form
// below, or its own, and the failure answer of its business type in the
// export's own form: businessErrorReply, identityErrorReply, voucherErrorAnswer).
//
// The host passes no length. The setting [医疗机构信息] "应答缓冲区字节数"
// (TSettings.ReplyBufferBytes; 0, the default, means not known) names the
// size of its buffer. When it is set, a reply whose bytes would not fit, with
// the blanks and the terminator its form writes, is replaced by the business
// type's error reply ("-1", both lengths in its text); when even that does
// not fit, by the empty reply; and when that does not fit either (a setting
// below four bytes for invoke), nothing is written. The transaction log keeps
// the full reply: the dispatcher writes its record before the export writes.
//
//   writeHostReply(*reply, text, invokeForm, businessErrorReply(bizType));
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vusk::library {

// The bytes an export writes from the buffer's first byte on for a reply.
using HostReplyForm = std::string (*)(std::string_view reply);
// The reply that takes the place of one that does not fit, from the reason.
using TooLongReply = std::function<std::string(std::string_view detail)>;

// invoke's and qorvan_invoke's form: the reply and one zero byte over four
// blanks (a reply of n bytes takes max(n + 1, 4) bytes).
std::string invokeForm(std::string_view reply);

// The size of the scratch buffer behind node_invoke and nodeaddon_invoke.
inline constexpr std::size_t kScratchSize = 2048;
// What the 2048-byte scratch holds up to its first zero byte: the reply cut to
// at most 2047 bytes at a GBK character boundary (and at an inner zero byte).
std::string scratchText(std::string_view reply);
// node_invoke's and nodeaddon_invoke's forms: Base64 of the scratch text (as
// GBK, or as UTF-8 with one zero byte appended), no terminator.
std::string nodeInvokeForm(std::string_view reply);
std::string nodeAddonInvokeForm(std::string_view reply);

// The core error reply (MakeErrorReply) of a business type.
TooLongReply businessErrorReply(std::string bizType);

// The bytes to write for `reply`: its form, or that of its replacement by the
// rule above; nothing when not even the empty reply fits.
// REQUIRES: settings loaded by the current exported call.
std::optional<std::string> fitHostReply(std::string_view reply, HostReplyForm form, const TooLongReply& tooLong);

// Writes fitHostReply(...) into the buffer. Never throws.
void writeHostReply(char* buffer, std::string_view reply, HostReplyForm form, const TooLongReply& tooLong) noexcept;

}  // namespace vusk::library
