#pragma once
// One use of the national voucher library: load it, find its entry, run the
// calls, free it. Shared by the credential dialog's voucher requests and by
// the voucher export and J100, which pass a host's own request.
#include <functional>
#include <string>

#include "identification/voucher_library.h"

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {

struct VoucherReply {
    std::string code;    // the library's result-code text, or ours ("-8", "-7", "-10")
    std::string answer;  // its answer, or our failure text
};

// What happens to a library file whose FileVersion is "1.0.0.1" afterwards.
enum class VoucherVersionRule {
    FreeAlways,      // the voucher export and J100
    Keep1001Loaded,  // the credential dialog: such a library stays loaded
};

// Loads the library ("-8", "NationECCode.dll不存在" when it cannot be), checks
// the entry ("-7", "函数NationEcTrans不存在"), runs `calls` and frees the
// library (unless the rule keeps it). No message box for -8 and -7.
VoucherReply withVoucherLibrary(VoucherLibrary& library, VoucherVersionRule rule,
                                const std::function<VoucherReply(LoadedVoucherLibrary&)>& calls);

// One NationEcTrans call under the busy cursor: the request and the answer
// go to the card-reading trace (the answer with "ecToken" masked). A call
// that fails gives "-10" and the network text, which a message box "提示"
// shows with the failure's own message.
VoucherReply CallNationEcTrans(LoadedVoucherLibrary& library, ui::Operator& op, const std::string& address,
                               const std::string& request);

// The text of "-10".
const std::string& voucherNetworkFailureText();

}  // namespace vusk::identification
