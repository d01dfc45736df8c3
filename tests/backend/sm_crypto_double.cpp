// Test double of the SM4 cipher library: the four entries the loader looks
// up. Their behaviour is never exercised.
extern "C" {
__attribute__((visibility("default"))) int sm4EcbDecryptToText() { return 0; }
__attribute__((visibility("default"))) int sm4EcbEncryptFromText() { return 0; }
__attribute__((visibility("default"))) int sm4CbcDecryptToText() { return 0; }
__attribute__((visibility("default"))) int sm4CbcEncryptFromText() { return 0; }
}
