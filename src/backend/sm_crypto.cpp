#include "backend/sm_crypto.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>

#include "platform/dynamic_library.h"

namespace vusk::backend {
namespace {

constexpr std::array<const char*, 4> kEntryNames = {
    "sm4EcbDecryptToText", "sm4EcbEncryptFromText", "sm4CbcDecryptToText", "sm4CbcEncryptFromText"};

// Process-wide: held from load to unload.
struct SmCryptoState {
    std::mutex lock;
    std::unique_ptr<platform::DynamicLibrary> library;
    std::array<void*, 4> entries{};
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
        s.library = platform::DynamicLibrary::load("libSmCrypto-x86.dll");
        s.entries = {};
        if (!s.library) return;
        for (size_t i = 0; i < kEntryNames.size(); ++i) s.entries[i] = s.library->symbol(kEntryNames[i]);
    } catch (...) {  // loading must never fail for the host
    }
}

void UnloadSmCrypto() noexcept {
    SmCryptoState& s = state();
    std::lock_guard guard(s.lock);
    s.entries = {};
    s.library.reset();
}

int smCryptoEntryCount() noexcept {
    SmCryptoState& s = state();
    std::lock_guard guard(s.lock);
    int count = 0;
    for (void* entry : s.entries) count += entry != nullptr;
    return count;
}

}  // namespace vusk::backend
