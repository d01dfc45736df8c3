#include "identification/voucher_modes.h"

#include "core/process_state.h"
#include "core/settings.h"
#include "identification/code_entry.h"
#include "identification/coded_answer.h"
#include "identification/voucher_call.h"
#include "ui/operator.h"

namespace vusk::identification {
namespace {

VoucherRequestValues requestValues() {
    if (core::settings().VoucherOrgId.empty()) core::setVoucherOrgId(core::LastHid());
    const core::TSettings& s = core::settings();
    return {s.VoucherCodeType, s.VoucherDeptId, s.VoucherDeptName, s.VoucherOperatorId, s.VoucherOperatorName,
            s.VoucherOrgId};
}

class VoucherRequest {
public:
    VoucherRequest(LoadedVoucherLibrary& library, ui::Operator& op) : library_(library), op_(op) {}

    // One call with the request put into its answer.
    VoucherReply send(const std::string& request) {
        VoucherReply reply = CallNationEcTrans(library_, op_, core::settings().VoucherAddress, request);
        reply.answer = InsertExt1(reply.answer, request);
        return reply;
    }
    VoucherReply sendPlain(const std::string& request) {
        return CallNationEcTrans(library_, op_, core::settings().VoucherAddress, request);
    }

private:
    LoadedVoucherLibrary& library_;
    ui::Operator& op_;
};

VoucherReply runMode(LoadedVoucherLibrary& library, ui::Operator& op, VoucherMode mode) {
    VoucherRequest call(library, op);
    const VoucherRequestValues values = requestValues();
    if (mode == VoucherMode::ScannedCode) return call.send(BuildVoucherRequest(values, kTransEcQuery));
    const std::string outBizNo = MakeOutBizNo(values.orgId, values.operatorId, platform::localNow());
    if (mode == VoucherMode::TerminalQr) return call.send(BuildVoucherRequest(values, kTransQrcodeGet, outBizNo));

    VoucherReply first = call.sendPlain(BuildVoucherRequest(values, kTransEcAuth, outBizNo));
    const std::optional<AuthAnswer> auth = ParseAuthAnswer(first.answer);
    if (!auth) return first;
    if (auth->result != 1) return {std::to_string(auth->result), auth->text};
    return call.send(BuildVoucherRequest(values, kTransAuthCheck, outBizNo, auth->text));
}

}  // namespace

std::string NationEcCall(VoucherLibrary& library, ui::Operator& op, VoucherMode mode) {
    const VoucherReply reply = withVoucherLibrary(library, VoucherVersionRule::Keep1001Loaded,
                                                  [&](LoadedVoucherLibrary& loaded) { return runMode(loaded, op, mode); });
    return makeCodedAnswer(reply.code, reply.answer);
}

std::string ScanSocialCardQr(ui::Operator& op) {
    const ScanOutcome outcome = judgeScan(op.codeEntry(codeEntryCaption()));
    return outcome.code ? makeCodedAnswer("0", *outcome.code) : makeCodedAnswer("-1", outcome.reason);
}

}  // namespace vusk::identification
