#pragma once
// Writes a bundle file: the leading bytes, then a zip archive of the assets. The same input
// always gives the same bytes (sorted entries, fixed timestamps), so a bundle's hash changes
// only when its content does.
#include <cstdint>
#include <string>
#include <vector>

namespace LarkmoorPack {

struct ArchiveEntry {
    std::string name;
    std::string bytes;
};

class BundleArchiveWriter {
public:
    // `leadingBytes` filler bytes (derived from `bundleName`) before the archive.
    static std::string Write(std::vector<ArchiveEntry> entries, uint32_t leadingBytes, const std::string& bundleName);
    // The zip archive alone.
    static std::string Zip(std::vector<ArchiveEntry> entries);
};

}  // namespace LarkmoorPack
