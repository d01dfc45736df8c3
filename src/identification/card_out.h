#pragma once
// The result record of one credential read, the read types that select a
// reader and the card-type codes of replies. Texts are GBK.
#include <cstdint>
#include <string>

namespace vusk::identification {

// Made by a business handler for one call, filled by the readers. Only
// `Code` 1 counts as a read; -1 failed or cancelled; 0 refused by the infant
// age rule; any other value is a failure code passed on from a voucher, QR or
// driver answer (see applySignRule).
struct TCardOut {
    std::int32_t Code = 0;
    std::string TCDQDM;  // pooling-area code
    std::string SFZH;    // identity number
    std::string SBKH;    // card number
    std::string SBKID;   // card identification; working buffer of the two-step read; voucher token
    std::string RYXM;    // name
    std::string KFWXX;   // card reset information; voucher insurance organisation
    std::string GFBB;    // card specification version
    std::string FKRQ;    // issue date yyyymmdd
    std::string KYXQ;    // validity
    std::string CSRQ;    // birth date yyyymmdd
    std::string RYXB;    // sex code "1" male, "2" female
    std::string ZDJBH;   // terminal number
    std::string ZDSBH;   // terminal device number
    std::string DKLX;    // card-type code
    std::string EXT1;    // voucher extension: the request that produced the answer
    std::string ErrMsg;  // error or prompt text of the read
};

// The first argument of ReadCard.
enum ReadType : int {
    kReadNotImplementedFirst = 1,  // 1..3 read nothing
    kReadNotImplementedLast = 3,
    kReadSocialCardQr = 4,         // data: the QR CodedAnswer
    kReadPlainIdNumber = 5,        // data: the identity number
    kReadIdCard = 6,               // resident identity card on dcrf32
    kReadIdNumberInfant = 7,       // data: the typed identity number
    kReadSocialSecurityCard = 8,   // card driver; the PIN flag applies
    kReadVoucher = 9,              // data: the voucher CodedAnswer
};

// DKLX, the card-type code of replies and of the read-card token request.
namespace dklx {
inline constexpr char kSocialCard[] = "1";       // card driver; QR while LastHid is set
inline constexpr char kIdNumberInfant[] = "3";   // typed identity number
inline constexpr char kQrOrPlainId[] = "4";      // QR while LastHid is empty; plain identity number
inline constexpr char kVoucherScanned[] = "5";
inline constexpr char kVoucherTerminalQr[] = "6";
inline constexpr char kVoucherTerminalFace[] = "7";
// A J8 read sets none: the code stays empty.
}  // namespace dklx

}  // namespace vusk::identification
