#pragma once
// The back end's SOAP call `sbiz`: argument checks, the per-code time-outs,
// exactly one call, the decoding of the answer, the rewriting of the back
// end's error texts and the two transaction-log records. Every path ends in a
// reply text: the back end's reply MessageXml (GBK) or BuildErrorXml's form.
// A request record that cannot be written stops the call; a reply record that
// cannot be written leaves the reply as it is and becomes a day-file error line.
#include <string>
#include <string_view>

#include "backend/sbiz_request.h"

namespace vusk::backend {

// REQUIRES: settings loaded by the current exported call (log and namespace).
// Never throws.
void InvokeSbiz(const std::string& address, const std::string& hid, const std::string& code,
                const std::string& ip, const std::string& requestXml, const std::string& clientInfo,
                std::string& reply);

// True when the call may go out; else false with the first failed check's text.
bool ValidateSbizArgs(std::string_view hid, std::string_view code, std::string_view ip, std::string& message);

// Sets the time-outs for `code`, makes the one call and decodes its answer;
// a failure of the call, and an answer that decodes to no reply message,
// becomes BuildErrorXml(request.arg1, -1, rewritten text).
void CallSbiz(const std::string& code, const std::string& address, const sbiz& request, std::string& reply);

// <?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>V1.0</VER><APP>code</APP>
// <WorkDate>20111103</WorkDate><Reserve></Reserve><ErrCode>n</ErrCode>
// <ErrDetail>detail</ErrDetail></HEAD></DATA>, one line, the detail unescaped.
std::string BuildErrorXml(std::string_view code, int errCode, std::string_view detail);

// The answer text without "<return>", "</return>" and with "&lt;", "&gt;"
// unescaped, each ignoring case, in this order; then the tags that the
// unescaping revealed are removed too.
std::string cleanSbizAnswer(std::string_view text);
// The back end's error text as the operator reads it.
std::string rewriteSbizError(std::string message);
// The call identifier: hhnnss, the milliseconds in at least two digits and a
// random 0000-0999.
std::string makeSbizCallId();

}  // namespace vusk::backend
