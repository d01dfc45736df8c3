#pragma once
// Business type J10: uploads the file named in the request to the address
// named in the request and answers where the receiving service stored it.
// Lives beside the posting helpers because it needs PostFile; the dispatcher
// reaches it through its route table.
#include <string>

#include "core/call.h"
#include "core/services.h"
#include "messages/records.h"

namespace vusk::backend {

// Reads indata (a TJ10InBean MessageXml) and assigns the TJ10OutBean
// MessageXml to `reply`; every failure of the upload, an answer that is no
// JSON object included, is a reply with ErrCode "-1" and the reason. Throws
// vusk::Error, leaving `reply` untouched, only when the reader rejects indata.
void HandleJ10(const core::Call& call, core::Services& services, std::string& reply);

// VER, APP, WorkDate, Reserve and ErrDetail from the request head; ErrCode "-1".
void InitJ10ReplyHead(const messages::TJ10InBean& request, messages::TJ10OutBean& reply);

}  // namespace vusk::backend
