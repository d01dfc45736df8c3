#pragma once
// Business types J1 and J21: the credential dialog and the chosen read, a
// J1 reply with the card data (J1 with the read-card token in its head), then
// the face checks the settings switch on.
#include <string>

#include "messages/records.h"

namespace vusk::core {
struct Call;
struct Services;
}  // namespace vusk::core

namespace vusk::identification {

// Reads indata as a TJ1InBean (PWD exactly "0" asks for the PIN check). A
// read: ErrCode "0", the business fields and Reserve := hid; otherwise
// ErrCode "-1" and the record's ErrMsg in ErrDetail (an error of the
// credential step is such a failure). J1 then places <Token> before
// <WorkDate>, fetched after every read, successful or not. A face check not
// passed makes ErrCode "0" into "1". An unreadable indata is not contained.
void HandleJ1(const core::Call& call, core::Services& services, std::string& reply, bool j21);

// VER, APP, WorkDate, Reserve and ErrDetail copied from the request head; ErrCode "-1".
void InitJ1ReplyHead(const messages::TJ1InBean& request, messages::TJ1OutBean& reply);

}  // namespace vusk::identification
