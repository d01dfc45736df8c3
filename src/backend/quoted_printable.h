#pragma once
// Quoted-printable (RFC 2045, section 6.7) for the text parts of a multipart
// body. Encoding it ourselves gives the part a known length, so the whole
// body can go out with its Content-Length rather than chunked.
#include <string>
#include <string_view>

namespace vusk::backend {

// Printable ASCII stays, "=" and every other byte become "=XX" (upper-case
// hex), CR LF stays a line break, a blank or tab before a line break or at the
// end is encoded, and lines longer than 76 characters get soft breaks "=" CR LF.
std::string encodeQuotedPrintable(std::string_view bytes);

}  // namespace vusk::backend
