#pragma once
// The read-type dispatcher: one credential read into a card record, with its
// lines in the card-reading trace.
#include <functional>
#include <string_view>

#include "identification/card_out.h"

namespace vusk::core {
struct Services;
}

namespace vusk::identification {

// Code := -1, three input trace lines, the reader of the read type (see
// ReadType), then the nine result lines of LogCardResult. Read types 1-3 set
// ErrMsg "读卡未实现"; 0 and above 9 read nothing. The devices and the
// operator come from `services`. An error a reader raises (a code text that
// is no number, an impossible birth date, a driver answer of fewer than
// eleven items) leaves at once, without the result lines, and with Code -1.
void ReadCard(core::Services& services, int readType, std::string_view data, bool pinCheck, TCardOut& card);

// The read step of the identity handlers: the trace line "开始读卡", `read`
// filling the record, then "结束读卡". An error the read raises fails the
// record (Code -1, the error's message in ErrMsg) instead of leaving.
void guardedCardRead(TCardOut& card, const std::function<void(TCardOut&)>& read);

// The nine result lines: Code, ErrMsg, DKLX, SBKID, SBKH, FKRQ, SFZH, RYXM,
// CSRQ, each after its label and a tab. `secretCardId`: SBKID is a voucher's
// bearer token and shows as "***".
void LogCardResult(const TCardOut& card, bool secretCardId = false) noexcept;

}  // namespace vusk::identification
