#pragma once
// Opening a bundle file across frames. Each frame the engine reads the next slice of the file
// (opening and closing it around the read, so no descriptor stays open between frames); the
// archive opens once the last slice is in. It is never done in the frame it was started.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/AssetBundle.h"
#include "platform/core/Routine.h"
#include "platform/crypto/Digest.h"

namespace engine {

class AssetBundleCreateRequest : public AsyncOperation {
public:
    // Bytes read per request and frame.
    static inline size_t readChunkBytes = 4u << 20;

    // With `expectedSha256` (hex), the whole file must have that SHA-256, hashed slice by slice as it
    // is read; otherwise no bundle is opened and digestMismatch() is true.
    static std::shared_ptr<AssetBundleCreateRequest> Start(const std::string& path, uint32_t offset,
                                                           std::string expectedSha256 = {});
    ~AssetBundleCreateRequest() override;

    bool isDone() const override { return done_; }
    float progress() const override;
    // The open bundle once done; null when the file could not be opened (see error()).
    const std::shared_ptr<AssetBundle>& assetBundle() const { return bundle_; }
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }
    bool digestMismatch() const { return digestMismatch_; }

    AssetBundleCreateRequest(std::string path, uint32_t offset) : path_(std::move(path)), offset_(offset) {}

private:
    void Poll();
    void ReadSlice();
    void Finish(std::string error);

    std::string path_;
    uint32_t offset_;
    std::string expectedSha256_;
    std::unique_ptr<crypto::Digest> digest_;
    bool digestMismatch_ = false;
    int poller_ = 0;
    long long startFrame_ = -1;
    bool sized_ = false;
    bool done_ = false;
    uint64_t total_ = 0;
    std::string data_;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
