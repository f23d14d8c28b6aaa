#pragma once
// Ed25519 signature checks through OpenSSL's EVP interface.
#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;

namespace engine::crypto {

class Ed25519PublicKey {
public:
    static constexpr size_t SignatureSize = 64;

    // Reads a public key in PEM; null (with the reason in *why) when the text is not an Ed25519
    // public key.
    static std::shared_ptr<Ed25519PublicKey> FromPem(const std::string& pem, std::string* why);

    // True when `signature` is this key's signature of `message`. A signature of another length
    // is refused before any work.
    bool Verify(const std::string& message, const std::string& signature) const;

    explicit Ed25519PublicKey(std::shared_ptr<EVP_PKEY> key) : key_(std::move(key)) {}

private:
    std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace engine::crypto
