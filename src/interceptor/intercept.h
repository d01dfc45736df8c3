#pragma once
// Entry of the monitoring interceptor. With the monitoring switch on, D1
// stores a registration, E1 its fee-detail lines, and F1 posts the settlement
// audit of the stored visit. Failures other than a failed D1 insert and a D1
// or E1 text not read whole are raised to the caller (the dispatcher catches
// them).
#include <string>

namespace vusk::interceptor {

// 1, or -1 when a D1 insert failed or a D1 or E1 request or reply was not
// read to its root's end tag (cut short, or past the reader's limit), with
// the reason in `message`; nothing is stored then. Only F1
// uses `hid`; `ip` is used by none; `reply` is the transaction's reply text,
// read by D1 and E1 and left as it was by every operation (F1 drops the audit
// post's answer).
int Intercept(const std::string& hid, const std::string& biztype, const std::string& ip, const std::string& request,
              std::string& reply, std::string& message);

int InterceptRegistration(const std::string& hid, const std::string& biztype, const std::string& ip,
                          const std::string& request, std::string& reply, std::string& message);
int InterceptFeeDetails(const std::string& hid, const std::string& biztype, const std::string& ip,
                        const std::string& request, std::string& reply, std::string& message);
// The settlement audit (settlement_audit.h).
int InterceptSettlement(const std::string& hid, const std::string& biztype, const std::string& ip,
                        const std::string& request, std::string& reply, std::string& message);

}  // namespace vusk::interceptor
