#pragma once
// The reply header every handler starts from: VER, APP, WorkDate, Reserve and
// ErrDetail as the request gave them, ErrCode "-1" until the handler succeeds.
#include "messages/records.h"

namespace vusk::messages {

inline void initReplyHead(const TDataHead& request, TDataHead& reply) {
    reply.VER = request.VER;
    reply.APP = request.APP;
    reply.WorkDate = request.WorkDate;
    reply.Reserve = request.Reserve;
    reply.ErrDetail = request.ErrDetail;
    reply.ErrCode = "-1";
}

}  // namespace vusk::messages
