#pragma once
// The social-security card driver (SSCardDriver.dll) as the readers use it.
// The library's own implementation binds the vendor library's entries
// (vendor/ss_card_driver.h); tests give a fake or a scripted shared library.
//
// Every call hands the driver a zero-filled answer buffer of the fixed size
// and returns the driver's result with the buffer's text up to its NUL. An
// answer that fills the buffer without a NUL is refused, never read past.
// A driver that cannot be called (library or entry missing, a text argument
// holding NUL, an answer without NUL) gives kDriverFault with a clear text.
#include <cstddef>
#include <string>
#include <string_view>

namespace vusk::identification {

inline constexpr std::size_t kDriverAnswerBytes = 1024;
inline constexpr std::size_t kQrLookupAnswerBytes = 2048;  // read type 4's QR look-up
inline constexpr int kDriverFault = -1;

struct DriverAnswer {
    int result = kDriverFault;
    std::string text;
};

class CardDriver {
public:
    virtual ~CardDriver() = default;
    virtual DriverAnswer iReadCardBas(int cardType) = 0;
    virtual DriverAnswer iReadCardBas_HSM_Step1(int cardType) = 0;
    virtual DriverAnswer iReadCardBas_HSM_Step2(std::string_view input) = 0;
    virtual DriverAnswer iVerifyPIN(int cardType) = 0;
    virtual DriverAnswer iChangePIN(int cardType) = 0;
    // `answerBytes`: kDriverAnswerBytes, or kQrLookupAnswerBytes for read type 4.
    virtual DriverAnswer iReadQRInfoBas(std::string_view qrCode, std::size_t answerBytes) = 0;
};

}  // namespace vusk::identification
