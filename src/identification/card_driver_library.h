#pragma once
// The card driver as the library reaches it: SSCardDriver.dll bound at its
// first use and kept loaded for the process, as a static import is; a load
// that fails is tried again at the next call. A missing library or entry
// answers kDriverFault with "SSCardDriver.dll不存在" or "函数<entry>不存在".
#include <mutex>

#include "identification/card_driver.h"
#include "identification/vendor/ss_card_driver_table.h"

namespace vusk::identification {

inline constexpr char kCardDriverDll[] = "SSCardDriver.dll";

class CardDriverLibrary : public CardDriver {
public:
    DriverAnswer iReadCardBas(int cardType) override;
    DriverAnswer iReadCardBas_HSM_Step1(int cardType) override;
    DriverAnswer iReadCardBas_HSM_Step2(std::string_view input) override;
    DriverAnswer iVerifyPIN(int cardType) override;
    DriverAnswer iChangePIN(int cardType) override;
    DriverAnswer iReadQRInfoBas(std::string_view qrCode, std::size_t answerBytes) override;

    // Frees the library (the library's unload; tests between emulated roots).
    void unload();
    // The entries, for tests that put a function of their own in place of one.
    SsCardDriverTable& table() { return table_; }

private:
    template <typename Entry, typename... Args>
    DriverAnswer call(Entry& entry, const char* name, std::size_t answerBytes, Args... args);

    std::mutex lock_;
    SsCardDriverTable table_;
};

}  // namespace vusk::identification
