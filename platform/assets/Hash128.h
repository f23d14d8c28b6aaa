#pragma once
// A 128-bit content hash written as 32 hexadecimal digits (lower case when written; either case
// when read).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
    std::array<uint8_t, 16> bytes{};

    // Exactly 32 hex digits, nothing before or after; anything else is not a hash.
    static std::optional<Hash128> TryParse(std::string_view text);
    // TryParse, or the all-zero value for a text that is not a hash. Callers that compare
    // hashes must check the text with TryParse first: every bad text reads as the same zero.
    static Hash128 Parse(std::string_view text);
    std::string ToString() const;
    // Any bit set.
    bool isValid() const;

    bool operator==(const Hash128& o) const { return bytes == o.bytes; }
    bool operator!=(const Hash128& o) const { return bytes != o.bytes; }
};

}  // namespace engine
