#pragma once
// What J2 and J11 share after the card read: the J2-form failure reply and
// the I1 query with its answer.
#include <string>

#include "identification/card_out.h"
#include "messages/records.h"

namespace vusk::core {
struct Services;
}

namespace vusk::identification {

// The J2-form failure: a J2 reply with only its head, VER "01.01" and APP,
// WorkDate, Reserve and ErrDetail from the (J2-form) request head.
class J2FormReply {
public:
    explicit J2FormReply(const messages::TDataHead& requestHead);
    std::string failure(const std::string& errCode, const std::string& errDetail);

private:
    messages::TJ2OutBean bean_;
};

// The query from a read card on: QueryTreatmentI1, then the I1 reply for a
// sound success (with the card type for a listed `callerCode`), else the
// J2-form failure with the I1 reply's ErrCode and ErrDetail. Any failure on
// the way, the dialog's included, answers the J2-form failure ("-1" and the
// error's text) rather than a half-done reply.
void answerTreatmentQuery(core::Services& services, const std::string& hid, const messages::TJ2InBean& request,
                          const TCardOut& card, const std::string& callerCode, J2FormReply& form,
                          std::string& reply);

}  // namespace vusk::identification
