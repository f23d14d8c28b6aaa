#include "framework/assets/AssetBundleAsyncLoader.h"

#include "framework/assets/AssetBundleManager.h"

namespace AssetBundles {

void AssetBundleAsyncLoader::Init(const std::string& name, const std::string& cacheName,
                                  const std::vector<std::string>& dependencies) {
    assetbundleName = name;
    assetCacheName = cacheName;
    isOver = false;
    waitingList.clear();
    AssetBundleManager* manager = AssetBundleManager::Instance();
    assetbundle = manager->GetAssetBundleCache(name);
    if (!manager->IsAssetBundleLoaded(name)) waitingList.push_back(name);
    // The manager requests no empty name and not the bundle itself as its own dependency, so
    // waiting for those would never end.
    for (const auto& dep : dependencies)
        if (!dep.empty() && dep != name && !manager->IsAssetBundleLoaded(dep)) waitingList.push_back(dep);
    waitingCount = static_cast<int>(waitingList.size());
}

void AssetBundleAsyncLoader::Update() {
    if (isOver) return;
    AssetBundleManager* manager = AssetBundleManager::Instance();
    for (size_t i = waitingList.size(); i-- > 0;) {
        if (!manager->IsAssetBundleLoaded(waitingList[i])) continue;
        if (waitingList[i] == assetbundleName) assetbundle = manager->GetAssetBundleCache(assetbundleName);
        waitingList.erase(waitingList.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!waitingList.empty()) return;
    isOver = true;
    manager->AddAssetbundleAssetsCache(assetbundleName, assetCacheName);
}

// Each awaited bundle is an equal share: a finished one counts whole, a waiting one by the
// progress of its request (0 while it is still queued).
float AssetBundleAsyncLoader::Progress() const {
    if (isOver) return 1.0f;
    if (waitingCount <= 0) return 0.0f;
    AssetBundleManager* manager = AssetBundleManager::ExistingInstance();
    float sum = static_cast<float>(waitingCount - static_cast<int>(waitingList.size()));
    for (const auto& name : waitingList) {
        auto requester = manager ? manager->GetAssetBundleAsyncCreater(name) : nullptr;
        if (requester) sum += requester->Progress();
    }
    return sum / static_cast<float>(waitingCount);
}

void AssetBundleAsyncLoader::Dispose() {
    waitingList.clear();
    waitingCount = 0;
    assetbundleName.clear();
    assetbundle.reset();
    assetCacheName.clear();
    if (auto self = weak_from_this().lock()) Recycle(std::static_pointer_cast<AssetBundleAsyncLoader>(self));
}

}  // namespace AssetBundles
