#pragma once
// Business type J4: the workstation's own IPv4 address.
#include <string>

#include "core/call.h"
#include "core/services.h"
#include "messages/records.h"

namespace vusk::core {

// Reads indata as a TJ4InBean and answers a TJ4OutBean with IP set and
// ErrCode "0" (also when the address is empty). A failure is not contained.
void HandleJ4(const Call& call, Services& services, std::string& reply);

// VER, APP, WorkDate, Reserve and ErrDetail copied from the request head;
// ErrCode "-1".
void InitJ4ReplyHead(const messages::TJ4InBean& request, messages::TJ4OutBean& reply);

}  // namespace vusk::core
