/*
 * Hashes data fed in pieces through an OpenSSL context held by Impl. A Digest is constructed,
 * updated as often as needed and finished once; after that Update and Final throw
 * std::logic_error. The static helpers run this sequence on a buffer or a streamed file.
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "platform/io/File.h"

namespace engine::crypto {

struct Digest::Impl {
    EVP_MD_CTX* ctx = nullptr;
    bool done = false;
};

namespace {
const EVP_MD* Md(HashAlgorithm a) {
    switch (a) {
        case HashAlgorithm::Md5: return EVP_md5();
        case HashAlgorithm::Sha1: return EVP_sha1();
        case HashAlgorithm::Sha256: return EVP_sha256();
    }
    return EVP_sha256();
}
}  // namespace

Digest::Digest(HashAlgorithm algorithm) : impl_(std::make_unique<Impl>()) {
    impl_->ctx = EVP_MD_CTX_new();
    if (!impl_->ctx || EVP_DigestInit_ex(impl_->ctx, Md(algorithm), nullptr) != 1) {
        // The destructor does not run when a constructor throws, so the context is freed here;
        // EVP_MD_CTX_free accepts null.
        EVP_MD_CTX_free(impl_->ctx);
        throw std::runtime_error("digest initialisation failed");
    }
}

Digest::~Digest() { EVP_MD_CTX_free(impl_->ctx); }

void Digest::Update(const void* data, size_t size) {
    if (impl_->done) throw std::logic_error("digest already finished");
    if (size > 0 && EVP_DigestUpdate(impl_->ctx, data, size) != 1) throw std::runtime_error("digest update failed");
}

std::vector<uint8_t> Digest::Final() {
    if (impl_->done) throw std::logic_error("digest already finished");
    // Set before the OpenSSL call, so a failed attempt spends the object too.
    impl_->done = true;
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(impl_->ctx, out.data(), &len) != 1) throw std::runtime_error("digest final failed");
    // Cuts the largest possible size down to the algorithm's own, such as 32 bytes for SHA-256.
    out.resize(len);
    return out;
}

std::vector<uint8_t> Digest::Of(HashAlgorithm algorithm, const void* data, size_t size) {
    Digest d(algorithm);
    d.Update(data, size);
    return d.Final();
}

std::vector<uint8_t> Digest::OfFile(HashAlgorithm algorithm, const std::string& path) {
    Digest d(algorithm);
    io::File::ReadChunks(path, [&](const uint8_t* p, size_t n) { d.Update(p, n); });
    return d.Final();
}

}  // namespace engine::crypto
