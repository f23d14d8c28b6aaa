#include "tools/larkmoor-pack/ContentDigest.h"

#include <memory>

#include <openssl/evp.h>
#include <zlib.h>

#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

uint32_t ContentDigest::Crc32(const std::string& bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    const auto* p = reinterpret_cast<const Bytef*>(bytes.data());
    size_t left = bytes.size();
    // zlib takes at most uInt bytes per call.
    while (left > 0) {
        uInt n = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
        crc = crc32(crc, p, n);
        p += n;
        left -= n;
    }
    return static_cast<uint32_t>(crc);
}

namespace {

std::string DigestHex(const std::string& bytes, const EVP_MD* md, const char* name) {
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 ||
        EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &len) != 1)
        throw PackError(std::string(name) + " is not available from OpenSSL");
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0F];
    }
    return out;
}

}  // namespace

std::string ContentDigest::Md5Hex(const std::string& bytes) { return DigestHex(bytes, EVP_md5(), "MD5"); }

std::string ContentDigest::Sha256Hex(const std::string& bytes) { return DigestHex(bytes, EVP_sha256(), "SHA-256"); }

}  // namespace LarkmoorPack
