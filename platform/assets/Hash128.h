#pragma once
// A 128-bit content hash written as 32 hexadecimal digits (lower case when written; either case
// when read).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
    std::array<uint8_t, 16> bytes{};

    // Reads up to 32 leading hex digits; missing digits read as 0 and reading stops at the
    // first character that is not a hex digit, so any text gives a value.
    static Hash128 Parse(std::string_view text);
    std::string ToString() const;
    // Any bit set.
    bool isValid() const;

    bool operator==(const Hash128& o) const { return bytes == o.bytes; }
    bool operator!=(const Hash128& o) const { return bytes != o.bytes; }
};

}  // namespace engine
