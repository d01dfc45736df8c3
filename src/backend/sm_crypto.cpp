#include "backend/sm_crypto.h"

#include <mutex>
#include <new>

#include "backend/sm_crypto_table.h"

namespace vusk::backend {
namespace {

// Process-wide: held from load to unload.
struct SmCryptoState {
    std::mutex lock;
    SmCryptoTable table;
};

// Never destroyed: the library's unload entry may run after the static
// destructors of this module.
SmCryptoState& state() {
    alignas(SmCryptoState) static unsigned char storage[sizeof(SmCryptoState)];
    static SmCryptoState* const instance = ::new (storage) SmCryptoState();
    return *instance;
}

}  // namespace

void LoadSmCrypto() noexcept {
    try {
        SmCryptoState& s = state();
        std::lock_guard guard(s.lock);
        s.table.unbind();
        s.table.bind("libSmCrypto-x86.dll");
    } catch (...) {  // loading must never fail for the host
    }
}

void UnloadSmCrypto() noexcept {
    SmCryptoState& s = state();
    std::lock_guard guard(s.lock);
    s.table.unbind();
}

int smCryptoEntryCount() noexcept {
    SmCryptoState& s = state();
    std::lock_guard guard(s.lock);
    const SmCryptoTable& t = s.table;
    return !!t.sm4EcbDecryptToText + !!t.sm4EcbEncryptFromText + !!t.sm4CbcDecryptToText + !!t.sm4CbcEncryptFromText;
}

platform::BindReport smCryptoReport() {
    SmCryptoState& s = state();
    std::lock_guard guard(s.lock);
    return s.table.report();
}

}  // namespace vusk::backend
