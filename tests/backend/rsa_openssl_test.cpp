/*
 * Checks the RSA encryption of TRSAOpenSSL by decrypting its output with the service's key, and
 * checks how it reports failures. PublicEncrypt works on one TRSAData record that carries input,
 * output, code and message, so the tests preset these fields to see which ones a call changes.
 */
#include "backend/rsa_openssl.h"

#include <gtest/gtest.h>

#include "backend/base64.h"
#include "face_service.h"
#include "support/temp_root.h"

namespace vusk::backend {
namespace {

// The face service's side, as the simulator decrypts.
std::string decryptWithServiceKey(const std::string& base64) {
    // The marker differs from the inputs used below, the empty one included, so a failed
    // decryption cannot pass as a match.
    return sim::decryptWithFaceServiceKey(base64).value_or("<decrypt failed>");
}

TEST(RsaOpenSsl, BuiltInKeyPemMatchesTheServicePublicKeyFile) {
    const TRSAOpenSSL rsa;
    EXPECT_EQ(rsa.publicKeyPem().size(), 271u);
    std::string file = test::readFile(VUSK_TEST_KEYS "/face_service_public.pem");
    while (!file.empty() && file.back() == '\n') file.pop_back();
    EXPECT_EQ(rsa.publicKeyPem(), file);
    // Blanks and line breaks in the body are dropped before the key is framed.
    EXPECT_EQ(publicKeyPemFromBody(" AB\r\nCD "), "-----BEGIN PUBLIC KEY-----\nABCD\n-----END PUBLIC KEY-----");
}

TEST(RsaOpenSsl, EncryptsUpTo117BytesInThreeBase64Lines) {
    const TRSAOpenSSL rsa;
    for (const std::string& input : {std::string(117, 'x'), std::string("\xd5\xc5\xc8\xfd|1"), std::string()}) {
        SCOPED_TRACE(input.size());
        // Code and message start with old values; success must replace both.
        TRSAData data{input, "", 7, "old\n"};
        rsa.PublicEncrypt(data);
        EXPECT_EQ(data.Code, 0);
        EXPECT_EQ(data.Message, "String has been crypted, then base64 encoded.\n");
        // A 128-byte block gives 172 base64 characters, broken as 64 + 64 + 44 with a line feed
        // after each line, hence breaks at 64, 129 and 174.
        ASSERT_EQ(data.Output.size(), 172u + 3u);
        EXPECT_EQ(data.Output[64], '\n');
        EXPECT_EQ(data.Output[129], '\n');
        EXPECT_EQ(data.Output.back(), '\n');
        EXPECT_EQ(data.Output.find('\n', 130), data.Output.size() - 1);  // last line 44 characters
        EXPECT_EQ(decryptWithServiceKey(data.Output), input);
    }
}

// Equal inputs give different outputs, so no test can compare with a fixed cipher text.
TEST(RsaOpenSsl, PaddingIsRandom) {
    const TRSAOpenSSL rsa;
    TRSAData first{"same", "", 0, ""}, second{"same", "", 0, ""};
    rsa.PublicEncrypt(first);
    rsa.PublicEncrypt(second);
    EXPECT_NE(first.Output, second.Output);
}

TEST(RsaOpenSsl, TooLongInputFailsWithOpenSslText) {
    const TRSAOpenSSL rsa;
    // One byte over the limit. The output stays as it was, and the error text is appended to the
    // message instead of replacing it.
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
    // A key that cannot be read shows in the message alone; a caller that looks only at Code sees
    // the value it put in.
    EXPECT_EQ(data.Code, 5);
    EXPECT_TRUE(data.Message.starts_with("error:")) << data.Message;
    EXPECT_EQ(data.Message.back(), '\n');
    EXPECT_TRUE(data.Output.empty());
}

}  // namespace
}  // namespace vusk::backend
