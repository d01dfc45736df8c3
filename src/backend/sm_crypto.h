#pragma once
// The SM4 cipher library "libSmCrypto-x86.dll": loaded at the library's load
// when present, its four entries looked up (sm_crypto_table.h), released at
// unload. Nothing calls the entries, so it has no device interface; a
// missing or unusable library changes nothing and says nothing, but what
// binding found is kept for diagnosis.
#include "platform/binding_table.h"

namespace vusk::backend {

void LoadSmCrypto() noexcept;
void UnloadSmCrypto() noexcept;

// How many of the four entries the loaded library offers (0 when none is loaded).
int smCryptoEntryCount() noexcept;
// What the last load found: the library, missing entries, the loader's text.
platform::BindReport smCryptoReport();

}  // namespace vusk::backend
