#pragma once
// Business type J4: the workstation's own IPv4 address.
#include <string>

#include "json/value.h"
#include "messages/records.h"

namespace vusk::core {

// Reads params.indata as a TJ4InBean and answers a TJ4OutBean with IP set and
// ErrCode "0" (also when the address is empty). A failure is not contained.
void HandleJ4(const json::Value& envelope, std::string& reply);

// VER, APP, WorkDate, Reserve and ErrDetail copied from the request head;
// ErrCode "-1".
void InitJ4ReplyHead(const messages::TJ4InBean& request, messages::TJ4OutBean& reply);

}  // namespace vusk::core
