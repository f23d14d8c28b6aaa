#pragma once
// Test fixtures for content: a temporary folder, and a content folder packed into real bundles
// by the packer's own code.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "tools/larkmoor-pack/ContentPacker.h"
#include "tools/larkmoor-pack/ContentSigner.h"

namespace lktest {

namespace fs = std::filesystem;

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ = fs::temp_directory_path() /
                ("lktest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& rel) const { return path_ / rel; }

private:
    fs::path path_;
};

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The development key pair that signs test content, as the build signs its sample content.
// Builds that do not know the source folder pack unsigned content.
inline fs::path DevelopmentSigningKey() {
#ifdef LK_SOURCE_DIR
    return fs::path(LK_SOURCE_DIR) / "keys" / "development-content-signing.key.pem";
#else
    return {};
#endif
}

// Writes "<file>.sig" beside a file, as the packer does: for content a test writes by hand.
inline void SignFile(const fs::path& file, const fs::path& key = DevelopmentSigningKey()) {
    WriteFile(file.string() + LarkmoorPack::ContentSigner::SignatureSuffix,
              LarkmoorPack::ContentSigner::FromPemFile(key).Sign(ReadFile(file)));
}

// A content folder under a temporary root, packed into "<root>/out/AssetBundles".
class PackedContent {
public:
    PackedContent() { WriteFile(content() / "AssetBundles" / "version.bytes", "1.0.0\n1.0.0\n1"); }

    fs::path content() const { return root_ / "content"; }
    fs::path out() const { return root_ / "out" / "AssetBundles"; }
    const TempFolder& root() const { return root_; }

    // A file at its package path.
    PackedContent& Add(const std::string& packagePath, const std::string& bytes) {
        WriteFile(content() / packagePath, bytes);
        return *this;
    }
    // The text of "bundles.json".
    PackedContent& Declare(const std::string& json) { return Add("bundles.json", json); }

    LarkmoorPack::PackReport Pack() {
        LarkmoorPack::PackOptions o;
        o.contentDir = content();
        o.outDir = out();
        o.signKey = signKey;
        return LarkmoorPack::ContentPacker::Pack(o);
    }

    // Signed with the development key unless a test clears it.
    fs::path signKey = DevelopmentSigningKey();

    fs::path BundleFile(const std::string& bundleName) const { return out() / bundleName; }
    uint32_t OffsetOf(const std::string& bundleName) const { return BuildUtils::GetPassWordOffest(bundleName); }

private:
    TempFolder root_;
};

// Number of open file descriptors of this process.
inline int OpenFdCount() {
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace lktest
