/*
 * Loads a PEM public key, keeps it as a shared OpenSSL handle and checks message signatures
 * against it, answering null or false on a refusal.
 */
#include "platform/crypto/Ed25519.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include "platform/crypto/OpenSslError.h"

namespace engine::crypto {

std::shared_ptr<Ed25519PublicKey> Ed25519PublicKey::FromPem(const std::string& pem, std::string* why) {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
    EVP_PKEY* raw = bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!raw) {
        if (why) *why = "not a PEM public key: " + OpenSslReason();
        return nullptr;
    }
    // Takes ownership before the type check, so the refusal below frees the key as well.
    std::shared_ptr<EVP_PKEY> key(raw, EVP_PKEY_free);
    if (EVP_PKEY_get_id(raw) != EVP_PKEY_ED25519) {
        if (why) *why = "not an Ed25519 key";
        return nullptr;
    }
    return std::make_shared<Ed25519PublicKey>(std::move(key));
}

bool Ed25519PublicKey::Verify(const std::string& message, const std::string& signature) const {
    if (signature.size() != SignatureSize) return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // No digest is named, since Ed25519 does its own hashing. The results are compared with 1
    // because OpenSSL can report errors as negative values, which would count as true.
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key_.get()) == 1 &&
                    EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                                     signature.size(), reinterpret_cast<const unsigned char*>(message.data()),
                                     message.size()) == 1;
    // A refused signature can leave entries in this thread's error queue, which a later
    // OpenSslReason would report as the reason for another failure.
    ERR_clear_error();
    return ok;
}

}  // namespace engine::crypto
