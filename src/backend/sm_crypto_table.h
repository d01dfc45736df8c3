#pragma once
// The entries of the SM4 cipher library "libSmCrypto-x86.dll". The system
// looks them up at load and never calls them, so their parameters are not
// part of its interface: the type below only holds the place.
#include "platform/binding_table.h"

namespace vusk::backend {

using SmCryptoEntry = void(VUSK_STDCALL*)();

class SmCryptoTable : public platform::BindingTable {
public:
    Entry<SmCryptoEntry> sm4EcbDecryptToText{*this, "sm4EcbDecryptToText"};
    Entry<SmCryptoEntry> sm4EcbEncryptFromText{*this, "sm4EcbEncryptFromText"};
    Entry<SmCryptoEntry> sm4CbcDecryptToText{*this, "sm4CbcDecryptToText"};
    Entry<SmCryptoEntry> sm4CbcEncryptFromText{*this, "sm4CbcEncryptFromText"};
};

}  // namespace vusk::backend
