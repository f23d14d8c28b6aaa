#pragma once
// A zip archive read from memory. It owns its bytes, so it holds no file descriptor however
// long it stays open.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct zip;

namespace engine {

class ZipArchiveReader {
public:
    // Throws std::runtime_error with libzip's reason when the bytes are not a zip archive, or when
    // an entry declares sizes the archive cannot hold.
    explicit ZipArchiveReader(std::string bytes);
    ~ZipArchiveReader();
    ZipArchiveReader(const ZipArchiveReader&) = delete;
    ZipArchiveReader& operator=(const ZipArchiveReader&) = delete;

    // Entry names in archive order, folders left out.
    const std::vector<std::string>& names() const { return names_; }
    bool Contains(const std::string& name) const { return index_.count(name) != 0; }
    // Throws when the entry is missing or damaged (its bytes do not match its CRC).
    std::string Read(const std::string& name) const;

private:
    void CheckDeclaredSizes(const std::string& name, std::uint64_t index);

    std::string bytes_;
    zip* archive_ = nullptr;
    std::vector<std::string> names_;
    std::unordered_map<std::string, long long> index_;
};

}  // namespace engine
