#pragma once
// The follow-up treatment query after an identity read: the read's J1 reply
// turned into an I1 request and sent through the dispatcher's I2 route, so
// that the operator sees the treatment-information dialog for a patient the
// back end knows.
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace vusk::core {
struct Services;
}

namespace vusk::identification {

// LastHid := hid. Then, when wantsTreatmentQuery, the I1 request made from
// the reply goes through the dispatcher's I2 route (hid and ip as given) and a
// successful answer shows the treatment dialog; nothing of it changes the
// identity reply.
void QueryTreatmentAfterRead(core::Services& services, std::string_view hid, std::string_view j1Reply,
                             std::string_view ip, bool flag);

// The J1 reply as an I1 request: every "<APP>J1</APP>" (any letter case)
// becomes "<APP>I1</APP>", and after every "</CSRQ>" (any case) come
// <JYRQ>yyyymmddhhnnss</JYRQ><MZZYBZ>0</MZZYBZ><ZHCXBZ>0</ZHCXBZ>.
std::string treatmentRequestFromJ1Reply(std::string_view j1Reply, platform::TDateTime now);

// Whether the follow-up query goes out: the caller asked for it (`flag`), the
// treatment dialog is switched on, and the read succeeded (ErrCode "0": a
// failed read or a failed face check sends nothing).
bool wantsTreatmentQuery(std::string_view j1Reply, bool flag);

}  // namespace vusk::identification
