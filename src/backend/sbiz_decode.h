#pragma once
// The back end's sbiz answer: Base64 of a zlib stream (RFC 1950) whose
// inflated bytes are the reply MessageXml in GBK.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/size_limits.h"

namespace vusk::backend {

// Base64-decodes `text`, skipping every character outside the alphabet and
// "=", and inflates the bytes. Throws vusk::Error ("解压失败:" and the reason)
// on damaged data, on a stream cut short and when nothing is left to inflate.
std::string DecodeSbizResult(std::string_view text);

// Appends the inflated bytes of the zlib stream `source` to `destination`,
// reading the source in pieces of 16 KB. The stream must reach its end with a
// good checksum: damaged data, an empty source and a stream cut short (its
// checksum included) throw vusk::Error, "解压失败:" and the reason. Output is
// bounded by `maxOutputBytes` (an error beyond it), so a small hostile answer
// cannot inflate without limit.
void ZipStream(std::string_view source, std::string& destination,
               std::size_t maxOutputBytes = limits::kSbizReplyBytes);

}  // namespace vusk::backend
