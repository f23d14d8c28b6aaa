#pragma once
// Hexadecimal text of bytes, two digits per byte, no separators.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::crypto {

std::string ToHex(const uint8_t* data, size_t size, bool upperCase);
inline std::string ToHex(const std::vector<uint8_t>& bytes, bool upperCase) {
    return ToHex(bytes.data(), bytes.size(), upperCase);
}

}  // namespace engine::crypto
