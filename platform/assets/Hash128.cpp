#include "platform/assets/Hash128.h"

namespace engine {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Hash128> Hash128::TryParse(std::string_view text) {
    if (text.size() != 32) return std::nullopt;
    Hash128 h;
    for (size_t i = 0; i < 32; ++i) {
        int v = HexValue(text[i]);
        if (v < 0) return std::nullopt;
        h.bytes[i / 2] |= static_cast<uint8_t>(i % 2 == 0 ? v << 4 : v);
    }
    return h;
}

Hash128 Hash128::Parse(std::string_view text) { return TryParse(text).value_or(Hash128{}); }

std::string Hash128::ToString() const {
    static const char* digits = "0123456789abcdef";
    std::string s(32, '0');
    for (size_t i = 0; i < 16; ++i) {
        s[2 * i] = digits[bytes[i] >> 4];
        s[2 * i + 1] = digits[bytes[i] & 0x0F];
    }
    return s;
}

bool Hash128::isValid() const {
    for (auto b : bytes)
        if (b) return true;
    return false;
}

}  // namespace engine
