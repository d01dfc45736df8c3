#pragma once
// The credential step of the identity and treatment business types: the
// credential dialog, then the read of the chosen credential.
#include <string_view>

#include "identification/card_out.h"

namespace vusk::core {
struct Services;
}

namespace vusk::identification {

// Shows the credential dialog (preset by CardTypePreset) and reads the chosen
// credential into `card`, a fresh record: DKLX of the choice, for a typed
// identity number also TCDQDM and RYXM, then ReadCard. The face scan at the
// service terminal reads without the PIN check. A cancelled dialog gives
// Code -1 and "用户放弃" without a read; a confirmation before any item was
// selected gives Code -1 and "未选择就医凭证类型". The institution code is
// not used.
void SelectCredentialAndReadCard(core::Services& services, std::string_view hid, bool pinCheck, TCardOut& card);

}  // namespace vusk::identification
