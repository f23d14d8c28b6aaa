#pragma once
// Opens one bundle file across frames, skipping the leading bytes that its name gives.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/assets/AssetOperationPool.h"
#include "framework/assets/BaseAssetRequester.h"
#include "platform/assets/AssetBundleCreateRequest.h"

namespace AssetBundles {

class ResourceAssetBundleRequester : public BaseAssetRequester {
public:
    static std::shared_ptr<ResourceAssetBundleRequester> Get() {
        return AssetOperationPool<ResourceAssetBundleRequester>::Get();
    }
    static void Recycle(std::shared_ptr<ResourceAssetBundleRequester> obj) {
        AssetOperationPool<ResourceAssetBundleRequester>::Recycle(std::move(obj));
    }

    // `size` (the manifest's size text) is not needed to open the file.
    void Init(const std::string& name, const std::string& path, const std::string& size, bool noCache);
    void Start() override;
    void Update() override;
    bool IsDone() const override { return isOver; }
    float Progress() const override;
    void Dispose() override;

    // The opened bundle; null before, and when the file could not be opened.
    std::shared_ptr<engine::AssetBundle> assetbundle() const override;

    std::shared_ptr<engine::AssetBundleCreateRequest> assetBundleRequest;
    bool isOver = false;
    std::string url;
    uint32_t offest = 0;
    // Set for a bundle of code opened from the persistent folder: the SHA-256 of its signed record,
    // and where the bundle is opened instead when the file no longer has it.
    std::string expectedSha256;
    std::string fallbackUrl;
};

}  // namespace AssetBundles
