#pragma once
// CRC-32 as zlib computes it (IEEE polynomial, reflected, initial value and final complement all ones).
#include <cstdint>
#include <string>

namespace engine::crypto {

class Crc32 {
public:
    void Update(const void* data, size_t size);
    uint32_t value() const { return value_; }

    static uint32_t Of(const void* data, size_t size);
    // Streams the file; throws as engine::io::File does.
    static uint32_t OfFile(const std::string& path);

private:
    uint32_t value_ = 0;
};

}  // namespace engine::crypto
