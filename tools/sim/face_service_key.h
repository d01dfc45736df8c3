#pragma once
// The face service's private key (PEM), built in from tools/sim/keys at build
// time. It pairs with the library's default public key: a test key only.
namespace vusk::sim {
extern const char* const kFaceServicePrivateKey;
}
