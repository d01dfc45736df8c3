#pragma once
// Business type J0: a J21 read answered as the XML data packet of the
// one-row CardInfoDataSet, followed by the treatment query.
#include <string>

namespace vusk::core {
struct Call;
struct Services;
}  // namespace vusk::core

namespace vusk::identification {

// Always answers the data packet. A read that failed (ErrCode "-1") or whose
// face check failed (ErrCode "1") is a failed read: empty card fields, its
// ErrDetail in a "提示" box (for a face check "实名认证失败" when the reply
// gives none), no treatment query. RENPAG3 carries the read-card token. The
// treatment query runs for indata holding "<PWD>0</PWD>"; its outcome does
// not change the reply.
void HandleJ0(const core::Call& call, core::Services& services, std::string& reply);

}  // namespace vusk::identification
