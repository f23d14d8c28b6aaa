/*
 * Gives a bundle record its size text, its equality and a matching hash code.
 */
#include "framework/assets/CustomBundleDetails.h"

#include <functional>

// Integer division: 1023 bytes give "1", 1024 give "2".
std::string CustomBundleDetails::FileSizeText(uint64_t byteCount) { return std::to_string(byteCount / 1024 + 1); }

bool CustomBundleDetails::operator==(const CustomBundleDetails& o) const {
    return m_FileName == o.m_FileName && m_Crc == o.m_Crc && m_Hash == o.m_Hash && m_Dependencies == o.m_Dependencies &&
           m_FileSize == o.m_FileSize && m_Sha256 == o.m_Sha256;
}

// Leaves out m_Sha256: equal records still hash alike, and records differing only there collide
// until operator== separates them.
size_t CustomBundleDetails::GetHashCode() const {
    std::hash<std::string> hs;
    size_t h = hs(m_FileName);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<uint32_t>()(m_Crc));
    mix(hs(m_Hash));
    for (auto& d : m_Dependencies) mix(hs(d));
    mix(hs(m_FileSize));
    return h;
}
