/*
 * Computes a CRC-32 over memory or a streamed file by folding pieces into one running value.
 */
#include "platform/crypto/Crc32.h"

#include <zlib.h>

#include "platform/io/File.h"

namespace engine::crypto {

// Continues from value_, so pieces fed in order give the same result as one whole buffer.
void Crc32::Update(const void* data, size_t size) {
    value_ = static_cast<uint32_t>(crc32_z(value_, static_cast<const Bytef*>(data), size));
}

uint32_t Crc32::Of(const void* data, size_t size) {
    Crc32 c;
    c.Update(data, size);
    return c.value();
}

uint32_t Crc32::OfFile(const std::string& path) {
    Crc32 c;
    io::File::ReadChunks(path, [&](const uint8_t* p, size_t n) { c.Update(p, n); });
    return c.value();
}

}  // namespace engine::crypto
