#pragma once
// One bundle of a manifest: file name, CRC-32 of the whole file, content hash, the complete set
// of bundles it depends on, and its size in kilobytes (bytes / 1024 + 1, as decimal text).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets/Hash128.h"

struct CustomBundleDetails {
    std::string m_FileName;
    uint32_t m_Crc = 0;
    std::string m_Hash;
    std::vector<std::string> m_Dependencies;
    std::string m_FileSize;
    // The SHA-256 of the whole file as 64 lower-case hex digits, in manifests of signed content;
    // empty in others (readers that do not know the member read the record as before).
    std::string m_Sha256;

    const std::string& FileName() const { return m_FileName; }
    void SetFileName(const std::string& v) { m_FileName = v; }
    uint32_t Crc() const { return m_Crc; }
    void SetCrc(uint32_t v) { m_Crc = v; }
    // The all-zero value when m_Hash is not 32 hex digits (see HasValidHash).
    engine::Hash128 Hash() const { return engine::Hash128::Parse(m_Hash); }
    // A record whose hash text is not a hash says nothing about its content: it always counts
    // as changed, so the bundle is fetched again and judged by its CRC.
    bool HasValidHash() const { return engine::Hash128::TryParse(m_Hash).has_value(); }
    void SetHash(const engine::Hash128& v) { m_Hash = v.ToString(); }
    const std::vector<std::string>& Dependencies() const { return m_Dependencies; }
    void SetDependencies(const std::vector<std::string>& v) { m_Dependencies = v; }
    const std::string& FileSize() const { return m_FileSize; }
    void SetFileSize(const std::string& v) { m_FileSize = v; }

    // The size text for a file of `byteCount` bytes: 2048 bytes give "3", an empty file "1".
    static std::string FileSizeText(uint64_t byteCount);

    bool operator==(const CustomBundleDetails& o) const;
    bool operator!=(const CustomBundleDetails& o) const { return !(*this == o); }
    size_t GetHashCode() const;
};
