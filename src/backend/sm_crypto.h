#pragma once
// The SM4 cipher library "libSmCrypto-x86.dll": loaded at the library's load
// when present, its four entries looked up, released at unload. Nothing calls
// the entries; a missing or unusable library changes nothing and says nothing.
namespace vusk::backend {

void LoadSmCrypto() noexcept;
void UnloadSmCrypto() noexcept;

// How many of the four entries the loaded library offers (0 when none is loaded).
int smCryptoEntryCount() noexcept;

}  // namespace vusk::backend
