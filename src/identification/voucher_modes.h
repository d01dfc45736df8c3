#pragma once
// The credential dialog's voucher and QR-scan requests. Each answers with a
// CodedAnswer that the voucher reader (read type 9) or the QR reader (read
// type 4) turns into a card record. None throws.
#include <string>

#include "identification/voucher_library.h"
#include "identification/voucher_requests.h"

namespace vusk::ui {
class Operator;
}

namespace vusk::identification {

// One voucher request of the mode through the library, the request inserted
// into the answer as "ext1". An empty TSettings.VoucherOrgId first takes the
// value of LastHid. Mode 2 asks for the face-scan authorisation and, when it
// is granted, checks it with the same outBizNo; a refusal answers the sign
// rule of its code and its text; a first answer that is no JSON object is
// passed on as it came. A "1.0.0.1" library stays loaded.
std::string NationEcCall(VoucherLibrary& library, ui::Operator& op, VoucherMode mode);

// The QR entry dialog: "0^^" and the code as entered, or "-1^^" and the
// reason ("放弃电子社保卡扫码" when nothing was scanned).
std::string ScanSocialCardQr(ui::Operator& op);

}  // namespace vusk::identification
