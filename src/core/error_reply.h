#pragma once
// The core form of the error reply: a header-only reply message on one line,
// texts inserted as they are (no escaping), GBK.
#include <string>
#include <string_view>

#include "platform/datetime.h"

namespace vusk::core {

// <?xml version="1.0" encoding="GBK"?><DATA><HEAD><VER>..</VER><APP>..</APP>
// <WorkDate>yyyymmdd</WorkDate><Reserve>..</Reserve><ErrCode>n</ErrCode>
// <ErrDetail>..</ErrDetail></HEAD></DATA>; VER "1.0" when `ver` is empty.
std::string BuildReplyXml(std::string_view ver, std::string_view reserve, std::string_view app,
                          platform::TDateTime date, int errCode, std::string_view errDetail);

// BuildReplyXml with VER "1.0", an empty Reserve and today's date.
std::string MakeErrorReply(std::string_view app, int code, std::string_view detail);

}  // namespace vusk::core
