#pragma once
// The records of the treatment query: the I1 request built from a J2-form
// request and a read card, the J2-form request of a J11 call, and how a J11
// text is read. Texts are GBK.
#include <string>
#include <string_view>

#include "identification/card_out.h"
#include "messages/records.h"

namespace vusk::identification {

// VER of the J2 and J11 replies and of the I1 request.
inline constexpr char kMessageVersion[] = "01.01";
// The only J11 business code served.
inline constexpr char kJ11TreatmentBusiness[] = "BIZ001";

// DefaultHid: an institution code without "|" becomes the configured
// institution code and key (TSettings.InstitutionKey), an empty one included.
std::string DefaultHid(std::string_view hid);

// The I1 request: VER "01.01" and APP "I1", the rest of the head copied from
// the J2-form request's head; the body from the request and the card, with
// PRV2 and PRV3 (voucher token and insurance organisation) for card type "5"
// only.
messages::TI1InBean buildI1Request(const messages::TJ2InBean& request, const TCardOut& card);

// The J2-form request of a J11 call: head VER "01.01" only; YLJGDM, JYRQ (V3,
// or today as yyyymmdd and "000000"), MZZYBZ (V2), ZXBXBZ "0", ZHCXBZ "1",
// DKXXBZ "99" (never the dialog).
messages::TJ2InBean j11TreatmentRequest(const messages::TJ11InBean& request);

// How a J11 text is read: an identity number (15 digits, or 17 digits and a
// digit, "X" or "x") as it is; any other text as an electronic social-security
// card code. `data` is what ReadCard gets; an empty text reads nothing.
struct J11Read {
    int readType = 0;
    std::string data;
};
J11Read j11Read(std::string_view v1);

}  // namespace vusk::identification
