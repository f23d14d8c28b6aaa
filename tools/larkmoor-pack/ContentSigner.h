#pragma once
// Signs packed content with the game's Ed25519 key: each manifest and "version.bytes" gets a
// detached signature beside it ("<file>.sig", the 64 signature bytes), so that a client holding
// the public key can tell the content its makers signed from content changed on the way.
#include <filesystem>
#include <memory>
#include <string>

typedef struct evp_pkey_st EVP_PKEY;

namespace LarkmoorPack {

class ContentSigner {
public:
    static constexpr const char* SignatureSuffix = ".sig";
    static constexpr size_t SignatureSize = 64;

    // Reads an Ed25519 private key in PEM; throws PackError naming the file and what is wrong.
    static ContentSigner FromPemFile(const std::filesystem::path& file);

    // The 64-byte Ed25519 signature of `bytes`.
    std::string Sign(const std::string& bytes) const;

private:
    explicit ContentSigner(std::shared_ptr<EVP_PKEY> key) : key_(std::move(key)) {}
    std::shared_ptr<EVP_PKEY> key_;
};

}  // namespace LarkmoorPack
