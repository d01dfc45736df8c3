#pragma once
// Every hard limit the library puts on what grows with outside input, in one
// place: far above anything a real message, answer or file holds, low enough
// that a hostile or broken peer cannot exhaust memory or the stack. Limits
// that the system itself fixes (the 2047-byte profile value, the 2048-byte
// scratch of node_invoke, the 1024-byte vendor answer buffers) stay with the
// code they describe.
#include <cstddef>

namespace vusk::limits {

// Answers.
inline constexpr std::size_t kHttpAnswerBytes = 64u * 1024u * 1024u;   // any HTTP body received
inline constexpr std::size_t kSbizReplyBytes = 256u * 1024u * 1024u;   // an sbiz reply after inflating

// Files read whole.
inline constexpr std::size_t kUploadFileBytes = 64u * 1024u * 1024u;   // the file that J10 uploads
inline constexpr std::size_t kTestCardAnswerBytes = 64u * 1024u;      // zq2.TXT, the test-mode card answer
inline constexpr std::size_t kIniFileBytes = 1024u * 1024u;           // vusk.ini, log4me.ini: larger is not read
inline constexpr std::size_t kOperatorScriptBytes = 4u * 1024u * 1024u;

// Pictures: a BMP side beyond this is no camera frame, and its pixels would
// take gigabytes; a picture file beyond the largest such BMP is refused unread.
inline constexpr int kBmpSide = 8192;
inline constexpr std::size_t kCameraPictureBytes = 14 + 124 + 12 + std::size_t{kBmpSide} * kBmpSide * 4;

// Parsers.
inline constexpr int kJsonNestingDepth = 512;                      // arrays and objects inside each other
inline constexpr std::size_t kXmlNodes = std::size_t{1} << 20;     // elements of one message text

// Report templates and what one report prints.
inline constexpr std::size_t kReportTemplateBytes = 1024u * 1024u;
inline constexpr std::size_t kReportPages = 16;
inline constexpr std::size_t kReportViews = 4096;
inline constexpr std::size_t kReportMemoTextBytes = 16u * 1024u;  // one memo's text once its variables are in

// A service's refusal text passed on into a reply (the host's buffer has no known size).
inline constexpr std::size_t kServiceRefusalBytes = 2048;

// The scripted operator keeps the last this many dialogs it was shown.
inline constexpr std::size_t kScriptRecordDialogs = 1000;

}  // namespace vusk::limits
