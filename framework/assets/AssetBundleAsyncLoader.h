#pragma once
// Waits until a bundle and all its dependencies are in the manager's bundle cache, then has the
// manager fill the asset cache from it.
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetOperationPool.h"
#include "framework/assets/BaseAssetBundleAsyncLoader.h"

namespace AssetBundles {

class AssetBundleAsyncLoader : public BaseAssetBundleAsyncLoader {
public:
    static std::shared_ptr<AssetBundleAsyncLoader> Get() { return AssetOperationPool<AssetBundleAsyncLoader>::Get(); }
    static void Recycle(std::shared_ptr<AssetBundleAsyncLoader> obj) {
        AssetOperationPool<AssetBundleAsyncLoader>::Recycle(std::move(obj));
    }

    // `cacheName`: the package path of the one asset to cache, or empty for all of the bundle's.
    void Init(const std::string& name, const std::string& cacheName, const std::vector<std::string>& dependencies);
    void Update() override;
    bool IsDone() const override { return isOver; }
    float Progress() const override;
    void Dispose() override;

    std::vector<std::string> waitingList;
    int waitingCount = 0;
    bool isOver = false;
    std::string assetCacheName;
    int Sequence = 0;
};

}  // namespace AssetBundles
