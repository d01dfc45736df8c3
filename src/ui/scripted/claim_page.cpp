// The claim page, scripted: no script line; the address it was given is
// recorded, and the page counts as closed at once.
#include "ui/scripted/scripted_operator.h"

namespace vusk::ui {

void describe(const ClaimPageRequest& request, LogFields& fields) { fields.text("url", request.url); }

void ScriptedOperator::showClaimPage(const ClaimPageRequest& request) { Turn(*this, request).answer("shown", false); }

}  // namespace vusk::ui
