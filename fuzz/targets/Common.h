#pragma once
// What every target shares: a quiet engine log, and a reader that cuts one input into the
// values a target needs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/Debug.h"

namespace lkfuzz {

// The engine log's console sink off, once: readers log what they refuse, and a fuzzer runs them
// millions of times.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Debug::SetConsoleOutput(false);
        return true;
    }();
    (void)quiet;
}

// Takes values off the front of an input; past its end every value is zero or empty, so any
// input is a whole run.
class InputReader {
public:
    explicit InputReader(std::string_view input) : rest_(input) {}

    bool Empty() const { return rest_.empty(); }
    uint8_t Byte() {
        if (rest_.empty()) return 0;
        const auto b = static_cast<uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return b;
    }
    uint32_t U32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = (v << 8) | Byte();
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float Float() {
        const uint32_t bits = U32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    double Double() {
        const uint64_t bits = (static_cast<uint64_t>(U32()) << 32) | U32();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }
    // A text of up to `most` bytes: its length byte, then the bytes.
    std::string Text(size_t most = 255) {
        const size_t n = std::min<size_t>(std::min<size_t>(Byte(), most), rest_.size());
        std::string s(rest_.substr(0, n));
        rest_.remove_prefix(n);
        return s;
    }
    // Everything left.
    std::string Rest() {
        std::string s(rest_);
        rest_ = {};
        return s;
    }

private:
    std::string_view rest_;
};

}  // namespace lkfuzz
