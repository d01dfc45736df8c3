#include "backend/rsa_openssl.h"

#include <openssl/bio.h>
#include <openssl/buffer.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>
#include <vector>

namespace vusk::backend {
namespace {

struct BioFree {
    void operator()(BIO* bio) const { BIO_free_all(bio); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX* ctx) const { EVP_PKEY_CTX_free(ctx); }
};
using Bio = std::unique_ptr<BIO, BioFree>;
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

const char kSuccessMessage[] = "String has been crypted, then base64 encoded.\n";

// OpenSSL 3 loads its tables and error texts on first use and frees them at
// exit; asking explicitly keeps the texts available from the first failure on.
void loadErrorStrings() {
    OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CRYPTO_STRINGS | OPENSSL_INIT_ADD_ALL_CIPHERS |
                            OPENSSL_INIT_ADD_ALL_DIGESTS,
                        nullptr);
}

// Every queued error text, each followed by a line feed; at least one line.
void appendErrorTexts(std::string& message) {
    char text[256];
    unsigned long code = ERR_get_error();
    if (code == 0) {
        ERR_error_string_n(0, text, sizeof text);
        message.append(text).append("\n");
        return;
    }
    for (; code != 0; code = ERR_get_error()) {
        ERR_error_string_n(code, text, sizeof text);
        message.append(text).append("\n");
    }
}

Pkey loadPublicKey(const std::string& pem) {
    Bio buffer(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    if (!buffer) return nullptr;
    return Pkey(PEM_read_bio_PUBKEY(buffer.get(), nullptr, nullptr, nullptr));
}

// Base64 through OpenSSL's filter with its default line breaks.
bool base64Lines(const unsigned char* bytes, size_t size, std::string& out) {
    Bio chain(BIO_new(BIO_f_base64()));
    BIO* sink = BIO_new(BIO_s_mem());
    if (!chain || !sink) {
        BIO_free(sink);
        return false;
    }
    BIO_push(chain.get(), sink);  // the chain owns the sink from here
    if (BIO_write(chain.get(), bytes, static_cast<int>(size)) != static_cast<int>(size)) return false;
    if (BIO_flush(chain.get()) != 1) return false;
    BUF_MEM* memory = nullptr;
    BIO_get_mem_ptr(sink, &memory);
    if (!memory) return false;
    out.assign(memory->data, memory->length);
    return true;
}

}  // namespace

std::string publicKeyPemFromBody(std::string_view body) {
    std::string compact;
    for (const char c : body)
        if (static_cast<unsigned char>(c) > ' ') compact += c;
    std::string pem = "-----BEGIN PUBLIC KEY-----\n";
    for (size_t i = 0; i < compact.size(); i += 64) pem.append(compact, i, 64).append("\n");
    pem += "-----END PUBLIC KEY-----";
    return pem;
}

TRSAOpenSSL::TRSAOpenSSL(std::string publicKeyPath, std::string privateKeyPath, std::string publicKeyBody)
    : publicKeyPath_(std::move(publicKeyPath)),
      privateKeyPath_(std::move(privateKeyPath)),
      publicKeyPem_(publicKeyPemFromBody(publicKeyBody)) {
    loadErrorStrings();
}

void TRSAOpenSSL::PublicEncrypt(TRSAData& data) const {
    try {
        loadErrorStrings();
        ERR_clear_error();  // only this call's failures go into the message
        Pkey key = loadPublicKey(publicKeyPem_);
        if (!key) {
            appendErrorTexts(data.Message);
            return;
        }
        PkeyCtx context(EVP_PKEY_CTX_new(key.get(), nullptr));
        std::vector<unsigned char> block(static_cast<size_t>(EVP_PKEY_get_size(key.get())));
        size_t blockSize = block.size();
        const bool encrypted =
            context && EVP_PKEY_encrypt_init(context.get()) == 1 &&
            EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) == 1 &&
            EVP_PKEY_encrypt(context.get(), block.data(), &blockSize,
                             reinterpret_cast<const unsigned char*>(data.Input.data()), data.Input.size()) == 1;
        std::string output;
        if (!encrypted || !base64Lines(block.data(), blockSize, output)) {
            data.Code = -1;
            appendErrorTexts(data.Message);
            return;
        }
        data.Code = 0;
        data.Output = std::move(output);
        data.Message = kSuccessMessage;
    } catch (const std::exception& e) {  // allocation failure
        data.Code = -1;
        data.Message.append(e.what()).append("\n");
    }
}

}  // namespace vusk::backend
