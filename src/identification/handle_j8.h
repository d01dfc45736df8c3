#pragma once
// Business type J8: a social-security card read on the card reader, without
// the credential dialog, token or face checks.
#include <string>

#include "identification/card_out.h"
#include "messages/records.h"

namespace vusk::core {
struct Call;
struct Services;
}  // namespace vusk::core

namespace vusk::identification {

// Reads indata as a TJ8InBean (PWD exactly "0" asks for the PIN check), reads
// the card and answers a TJ8OutBean: ErrCode "0" with DKLX, SBKID, SBKH,
// FKRQ, SFZH, RYXM, RYXB and CSRQ; or ErrCode "-1" with the reason in
// ErrDetail and no business field, also when the read raised an error or its
// issue or birth date is no yyyymmdd date. An unreadable indata is not
// contained.
void HandleJ8(const core::Call& call, core::Services& services, std::string& reply);

// VER, APP, WorkDate, Reserve and ErrDetail copied from the request head;
// ErrCode "-1".
void InitJ8ReplyHead(const messages::TJ8InBean& request, messages::TJ8OutBean& reply);

// ReadCard with read type 8, no data and the PIN flag; no dialog. The
// institution code is not used.
void ReadSocialCardDirect(core::Services& services, const std::string& hid, bool pinCheck, TCardOut& card);

}  // namespace vusk::identification
