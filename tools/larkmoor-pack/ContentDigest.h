#pragma once
// The checks a manifest records for a bundle file.
#include <cstdint>
#include <string>

namespace LarkmoorPack {

class ContentDigest {
public:
    // CRC-32 (the zlib polynomial, reflected, all-ones start and final complement).
    static uint32_t Crc32(const std::string& bytes);
    // MD5 as 32 lower-case hex digits.
    static std::string Md5Hex(const std::string& bytes);
    // SHA-256 as 64 lower-case hex digits (the record member of signed content).
    static std::string Sha256Hex(const std::string& bytes);
};

}  // namespace LarkmoorPack
