#pragma once
// The one service that loads content by package path. This first form serves the start-up:
// packaged files are read, bundle and asset loads complete at once without content.
#include <memory>
#include <set>
#include <string>

#include "framework/assets/ResourceAsyncOperation.h"
#include "framework/core/ComponentSingleton.h"

namespace AssetBundles {

class AssetBundleManager : public ComponentSingleton<AssetBundleManager> {
public:
    class Loader : public BaseAssetAsyncLoader {
    public:
        bool IsDone() const override { return done; }
        float Progress() const override { return 1.0f; }
        bool done = false;
    };

    engine::Routine Initialize();
    void InitLuaCallbacks() {}

    // Reads a content file under "AssetBundles": the packaged copy when streamingAssetsOnly,
    // else the persistent copy first.
    std::shared_ptr<ResourceWebRequester> RequestAssetFileAsync(const std::string& filePath, bool streamingAssetsOnly);
    std::shared_ptr<BaseAssetBundleAsyncLoader> LoadAssetBundleAsync(const std::string& assetbundleName,
                                                                     const std::string& assetCacheName = {});
    std::shared_ptr<Loader> LoadAssetAsync(const std::string& assetPath, engine::AssetType assetType);

    void SetAssetBundleResident(const std::string& name, bool resident);
    bool IsAssetBundleResident(const std::string& name) const { return assetbundleResident.count(name) != 0; }

private:
    std::set<std::string> assetbundleResident;
};

}  // namespace AssetBundles
