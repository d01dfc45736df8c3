#pragma once
// The national voucher library (NationECCode.dll) as the voucher requests use
// it: loaded for each request and freed after it, except that the credential
// dialog keeps a library whose FileVersion is "1.0.0.1" for the process.
#include <memory>
#include <string>

namespace vusk::identification {

inline constexpr std::size_t kVoucherAnswerBytes = 1024;
// The result-code text is the library's own; it is copied at most this long.
inline constexpr std::size_t kVoucherCodeBytes = 256;

// One load of the library; freed with the object.
class LoadedVoucherLibrary {
public:
    virtual ~LoadedVoucherLibrary() = default;
    // Its FileVersion as "a.b.c.d", "" when it has none or it cannot be read.
    virtual std::string fileVersion() = 0;
    virtual bool hasNationEcTrans() = 0;
    // NationEcTrans(address, request, a zero-filled answer buffer): the code
    // text the call returned, empty for a null pointer; `answer` is the
    // buffer's text. Throws vusk::Error when the call fills the buffer
    // without a NUL or cannot be made (an argument holding NUL).
    virtual std::string NationEcTrans(const std::string& address, const std::string& request,
                                      std::string& answer) = 0;
};

class VoucherLibrary {
public:
    virtual ~VoucherLibrary() = default;
    // Nothing when "NationECCode.dll" cannot be loaded.
    virtual std::unique_ptr<LoadedVoucherLibrary> load() = 0;
    // Never frees this load: it stays for the rest of the process.
    virtual void keepLoaded(std::unique_ptr<LoadedVoucherLibrary> library) = 0;
};

}  // namespace vusk::identification
