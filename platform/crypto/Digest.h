#pragma once
// Message digests (MD5, SHA-1, SHA-256) through OpenSSL's EVP interface, fed piece by piece.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::crypto {

enum class HashAlgorithm { Md5, Sha1, Sha256 };

class Digest {
public:
    explicit Digest(HashAlgorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void Update(const void* data, size_t size);
    // The digest of everything fed so far; the object is spent afterwards.
    std::vector<uint8_t> Final();

    static std::vector<uint8_t> Of(HashAlgorithm algorithm, const void* data, size_t size);
    static std::vector<uint8_t> Of(HashAlgorithm algorithm, const std::string& text) {
        return Of(algorithm, text.data(), text.size());
    }
    // Streams the file; throws as engine::io::File does.
    static std::vector<uint8_t> OfFile(HashAlgorithm algorithm, const std::string& path);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::crypto
