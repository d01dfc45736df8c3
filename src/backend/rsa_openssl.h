#pragma once
// RSA public-key encryption for the face real-name service: PKCS #1 v1.5
// padding, the block returned as Base64 in lines of 64 characters. The key is
// the service's public key, given as the one-line Base64 body of its PEM block
// (the setting's form); the built-in default pairs with the test key.
// Nothing here throws: every outcome is in TRSAData.
#include <string>
#include <string_view>

#include "core/face_key_default.h"

namespace vusk::backend {

struct TRSAData {
    std::string Input;    // bytes to encrypt, as they are
    std::string Output;   // Base64 of the block, a line feed after every 64 characters and at the end
    int Code = 0;         // 0 encrypted; -1 failed; unchanged when the key could not be read
    std::string Message;  // success text, or OpenSSL's error texts appended, one per line
};

class TRSAOpenSSL {
public:
    // The two paths are kept and never used (no key file is read).
    explicit TRSAOpenSSL(std::string publicKeyPath = {}, std::string privateKeyPath = {},
                         std::string publicKeyBody = core::kDefaultFacePublicKeyBody);
    TRSAOpenSSL(const TRSAOpenSSL&) = delete;
    TRSAOpenSSL& operator=(const TRSAOpenSSL&) = delete;

    void PublicEncrypt(TRSAData& data) const;

    // The PEM block the key is read from.
    const std::string& publicKeyPem() const { return publicKeyPem_; }

private:
    std::string publicKeyPath_;
    std::string privateKeyPath_;
    std::string publicKeyPem_;
};

// "-----BEGIN PUBLIC KEY-----", the body (blanks dropped) in lines of 64
// characters, "-----END PUBLIC KEY-----"; a line feed between lines, none at the end.
std::string publicKeyPemFromBody(std::string_view body);

}  // namespace vusk::backend
