#pragma once
// Default of the face real-name service's public key setting: the Base64 body
// (SubjectPublicKeyInfo, 1024-bit RSA) of the PEM block, on one line so that it
// fits an INI value. A deployment puts its face service's own key in the
// setting; this default pairs with the private key kept by the simulator and
// the tests (tests/support/keys).
namespace vusk::core {

inline constexpr const char* kDefaultFacePublicKeyBody =
    "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDAUZJblotwrHI5mRJ6nlHe8wrIVv2T8Iksa5N3WLL8yL9fj00AoiAIkm+Bd08ZW64nT6EZn5r1qimJdk2qzfkdGbbgTQzAb2ktRtPi4M+gYvUJdon8MNP+Ndghy08mWWXXFH28EAkusjjxVhfDbLCUmb9PRPNY0+FOW2gaSdkTuwIDAQAB";

}  // namespace vusk::core
