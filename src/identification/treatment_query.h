#pragma once
// The treatment query: business types J2 (credential dialog, I1 query,
// treatment dialog) and J11 (the same query for a QR-code or identity-number
// text, never with the dialog), and the steps the identity follow-up query
// shares. Texts are GBK.
#include <string>
#include <string_view>

#include "identification/card_out.h"
#include "messages/records.h"

namespace vusk::core {
struct Call;
struct Services;
}  // namespace vusk::core

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {

// J2: answers the I1 reply (rewritten by the treatment dialog unless DKXXBZ
// is "99"; with the card type for a caller in CardTypeCallers), or the
// J2-form failure: VER "01.01", the request head's APP, WorkDate and Reserve,
// ErrCode and ErrDetail of the failure.
void HandleJ2(const core::Call& call, core::Services& services, std::string& reply);

// J11 "BIZ001": answers the I1 reply unchanged or the J2-form failure (VER
// "01.01", ErrCode, ErrDetail); any other business code leaves the reply as it
// was. A request whose integers do not read throws.
void HandleJ11(const core::Call& call, core::Services& services, std::string& reply);

// Builds the I1 request, sends it through the dispatcher's I2 route and,
// unless DKXXBZ is "99", shows the treatment dialog for a successful answer.
void QueryTreatmentI1(core::Services& services, const std::string& hid, const messages::TJ2InBean& request,
                      const TCardOut& card, std::string& reply);

// The I1 request in a bizbuss envelope of business type I2 with this
// workstation's address, handed to the dispatcher. The envelope is built as a
// JSON value, so no character of the code or of the request can change it.
void DispatchI1Request(core::Services& services, const std::string& hid, const std::string& i1Xml,
                       std::string& reply);

// The treatment dialog for a sound I1 reply whose ErrCode is "0"; any other
// reply comes back unchanged.
std::string ShowTreatmentIfOk(ui::Operator& op, const std::string& reply);

// Shows the dialog for the reply and answers the reply rewritten with the
// operator's choice, or on the close box the reply with ErrCode "1" and
// ErrDetail "用户放弃" and every detail record.
std::string ShowTreatmentDialog(ui::Operator& op, const std::string& reply);

// The reply with the card's DKLX inserted for a caller listed in
// TSettings.CardTypeCallers; unchanged, byte for byte, for any other caller.
std::string AddCardTypeToReply(std::string_view callerCode, std::string_view reply, const TCardOut& card);

// Why an I1 reply cannot count as an answer: no message, no ErrCode, or a
// text cut short (not ending in "</DATA>", any letter case, after trimming).
// Empty for a sound reply.
std::string i1ReplyFault(std::string_view reply);

}  // namespace vusk::identification
