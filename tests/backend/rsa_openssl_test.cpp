#include "backend/rsa_openssl.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/base64.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

// The face service's side: decrypts with the private half of the test key pair.
std::string decryptWithServiceKey(const std::string& base64) {
    const std::string pem = test::readFile(VUSK_TEST_KEYS "/face_service_private.pem");
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())),
                                                  &BIO_free);
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr), &EVP_PKEY_free);
    if (!key) return "<no private key>";
    std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new(key.get(), nullptr),
                                                                    &EVP_PKEY_CTX_free);
    const std::string block = DecodeBase64(base64);
    std::vector<unsigned char> out(256);
    size_t size = out.size();
    if (EVP_PKEY_decrypt_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_decrypt(ctx.get(), out.data(), &size, reinterpret_cast<const unsigned char*>(block.data()),
                         block.size()) != 1)
        return "<decrypt failed>";
    return std::string(reinterpret_cast<char*>(out.data()), size);
}

TEST(RsaOpenSsl, BuiltInKeyPemMatchesTheServicePublicKeyFile) {
    const TRSAOpenSSL rsa;
    EXPECT_EQ(rsa.publicKeyPem().size(), 271u);
    std::string file = test::readFile(VUSK_TEST_KEYS "/face_service_public.pem");
    while (!file.empty() && file.back() == '\n') file.pop_back();
    EXPECT_EQ(rsa.publicKeyPem(), file);
    EXPECT_EQ(publicKeyPemFromBody(" AB\r\nCD "), "-----BEGIN PUBLIC KEY-----\nABCD\n-----END PUBLIC KEY-----");
}

TEST(RsaOpenSsl, EncryptsUpTo117BytesInThreeBase64Lines) {
    const TRSAOpenSSL rsa;
    for (const std::string& input : {std::string(117, 'x'), std::string("\xd5\xc5\xc8\xfd|1"), std::string()}) {
        SCOPED_TRACE(input.size());
        TRSAData data{input, "", 7, "old\n"};
        rsa.PublicEncrypt(data);
        EXPECT_EQ(data.Code, 0);
        EXPECT_EQ(data.Message, "String has been crypted, then base64 encoded.\n");
        ASSERT_EQ(data.Output.size(), 172u + 3u);
        EXPECT_EQ(data.Output[64], '\n');
        EXPECT_EQ(data.Output[129], '\n');
        EXPECT_EQ(data.Output.back(), '\n');
        EXPECT_EQ(data.Output.find('\n', 130), data.Output.size() - 1);  // last line 44 characters
        EXPECT_EQ(decryptWithServiceKey(data.Output), input);
    }
}

TEST(RsaOpenSsl, PaddingIsRandom) {
    const TRSAOpenSSL rsa;
    TRSAData first{"same", "", 0, ""}, second{"same", "", 0, ""};
    rsa.PublicEncrypt(first);
    rsa.PublicEncrypt(second);
    EXPECT_NE(first.Output, second.Output);
}

TEST(RsaOpenSsl, TooLongInputFailsWithOpenSslText) {
    const TRSAOpenSSL rsa;
    TRSAData data{std::string(118, 'x'), "kept", 5, "before\n"};
    rsa.PublicEncrypt(data);
    EXPECT_EQ(data.Code, -1);
    EXPECT_EQ(data.Output, "kept");
    EXPECT_TRUE(data.Message.starts_with("before\nerror:")) << data.Message;
    EXPECT_NE(data.Message.find("too large"), std::string::npos) << data.Message;
    EXPECT_EQ(data.Message.back(), '\n');
}

TEST(RsaOpenSsl, UnreadableKeyLeavesTheCode) {
    const TRSAOpenSSL rsa("", "", "not a key");
    TRSAData data{"abc", "", 5, ""};
    rsa.PublicEncrypt(data);
    EXPECT_EQ(data.Code, 5);
    EXPECT_TRUE(data.Message.starts_with("error:")) << data.Message;
    EXPECT_EQ(data.Message.back(), '\n');
    EXPECT_TRUE(data.Output.empty());
}

}  // namespace
}  // namespace vusk::backend
