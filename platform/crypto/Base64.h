#pragma once
// Base64 through OpenSSL. Decoding skips line breaks and other white space, so wrapped text
// (key files, configuration) reads as it stands.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::crypto {

std::string Base64Encode(const uint8_t* data, size_t size);
inline std::string Base64Encode(const std::vector<uint8_t>& bytes) { return Base64Encode(bytes.data(), bytes.size()); }
// Throws std::invalid_argument on text that is not Base64.
std::vector<uint8_t> Base64Decode(const std::string& text);

}  // namespace engine::crypto
