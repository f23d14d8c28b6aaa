/*
 * Converts between bytes and Base64 text with OpenSSL's block calls, sizing the buffers beforehand
 * and trimming them to what was produced.
 */
#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <cctype>
#include <stdexcept>

namespace engine::crypto {

std::string Base64Encode(const uint8_t* data, size_t size) {
    // Four characters per started group of three bytes: 4 bytes give 4 * (6 / 3) = 8. The
    // encoder's closing NUL lands on the string's own terminator.
    std::string out(4 * ((size + 2) / 3), '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), data, static_cast<int>(size));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::vector<uint8_t> Base64Decode(const std::string& text) {
    std::string compact;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
    if (compact.size() % 4 != 0) throw std::invalid_argument("Base64 text of a length that is not a multiple of 4");
    std::vector<uint8_t> out(compact.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
    if (n < 0) throw std::invalid_argument("not Base64 text");
    // The block decoder counts padding as zero bytes.
    size_t pad = 0;
    // For "QQ==" the decoder returns n = 3 and pad becomes 2, which leaves the one real byte.
    if (!compact.empty() && compact.back() == '=') ++pad;
    if (compact.size() > 1 && compact[compact.size() - 2] == '=') ++pad;
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

}  // namespace engine::crypto
