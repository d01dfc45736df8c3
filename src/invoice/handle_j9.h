#pragma once
// Business type J9: the invoice of one settlement, queried from the invoice
// service, filled into its template and printed or shown in the preview.
#include <string>

#include "core/call.h"
#include "core/services.h"
#include "messages/records.h"

namespace vusk::invoice {

// Reads indata as a TJ9InBean and answers a TJ9OutBean: ErrCode "0" once the
// invoice is filled, then printed when DISPLAY is exactly "0", else shown in
// the preview (a cancelled print dialog or a preview closed unprinted still
// answer "0": the invoice was filled); on failure ErrCode "-1" and the error
// text in ErrDetail, nothing printed. The reply is written after the print or
// the preview returned. Throws vusk::Error, leaving `reply` untouched, when
// indata cannot be read, the invoice answer is no JSON object, or printing fails.
void HandleJ9(const core::Call& call, core::Services& services, std::string& reply);

// VER, APP, WorkDate, Reserve and ErrDetail copied from the request head;
// ErrCode "-1".
void InitJ9ReplyHead(const messages::TJ9InBean& request, messages::TJ9OutBean& reply);

}  // namespace vusk::invoice
