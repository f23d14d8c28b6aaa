/*
 * Writes bytes as hexadecimal text into a string sized beforehand.
 */
#include "platform/crypto/Hex.h"

namespace engine::crypto {

std::string ToHex(const uint8_t* data, size_t size, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out(size * 2, '0');
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0x3C gives '3', then 'c' or 'C'.
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 0x0F];
    }
    return out;
}

}  // namespace engine::crypto
