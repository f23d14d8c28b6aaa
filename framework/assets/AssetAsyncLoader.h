#pragma once
// Waits for its bundle loader, then takes one asset from the manager's asset cache.
#include <memory>
#include <optional>
#include <string>

#include "framework/assets/AssetOperationPool.h"
#include "framework/assets/BaseAssetAsyncLoader.h"
#include "framework/assets/BaseAssetBundleAsyncLoader.h"

namespace AssetBundles {

class AssetAsyncLoader : public BaseAssetAsyncLoader {
public:
    static std::shared_ptr<AssetAsyncLoader> Get() { return AssetOperationPool<AssetAsyncLoader>::Get(); }
    static void Recycle(std::shared_ptr<AssetAsyncLoader> obj) {
        AssetOperationPool<AssetAsyncLoader>::Recycle(std::move(obj));
    }

    void Init(const std::string& name, std::shared_ptr<BaseAssetBundleAsyncLoader> bundleLoader,
              std::optional<engine::AssetType> type);
    // A loader that is done at once and holds `loaded`.
    void Init(const std::string& name, engine::AssetPtr loaded);
    void Update() override;
    bool IsDone() const override { return isOver; }
    float Progress() const override;
    void Dispose() override;

    bool isOver = false;
    std::shared_ptr<BaseAssetBundleAsyncLoader> assetbundleLoader;
    int callBackID = 0;
    float realtime = 0.0f;
    int idIndex = 0;
    std::optional<engine::AssetType> m_assetType;
    int Sequence = 0;
    std::string AssetName;
};

}  // namespace AssetBundles
