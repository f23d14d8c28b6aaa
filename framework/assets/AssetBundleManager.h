#pragma once
// The one service through which scripts and native code load content by package path. It owns
// the installed manifest, the asset-path map, the open bundles and their reference counts, the
// resident bundles, the loaded assets, and the requests and loaders that it advances every
// frame. Finished loads are delivered by number: positive numbers to the scripts' "LoadCallBack",
// negative ones to native callbacks kept in slots, 0 to nobody.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/assets/AssetAsyncLoader.h"
#include "framework/assets/AssetBundleAsyncLoader.h"
#include "framework/assets/AssetsPathMapping.h"
#include "framework/assets/BaseAssetAsyncLoader.h"
#include "framework/assets/Manifest.h"
#include "framework/assets/ResourceAssetBundleRequester.h"
#include "framework/assets/ResourceWebRequester.h"
#include "framework/core/ComponentSingleton.h"

namespace AssetBundles {

// Third argument of "LoadCallBack"; the client sends only Async.
enum class LoadCallBackType { Async = 1, AsyncArray = 2, Release = 3 };

class AssetBundleManager : public ComponentSingleton<AssetBundleManager> {
public:
    // What a native caller waits on: done once the asset is delivered, also when it is none.
    class Loader : public BaseAssetAsyncLoader {
    public:
        bool IsDone() const override { return delivered_; }
        float Progress() const override { return 1.0f; }
        void Update() override {}
        void Dispose() override { asset.reset(); }
        void Deliver(engine::AssetPtr loaded) {
            asset = std::move(loaded);
            delivered_ = true;
        }

    private:
        bool delivered_ = false;
    };

    using LoadCallBack = std::function<void(int id, engine::AssetPtr asset, int callback)>;
    using NativeCallBack = std::function<void(engine::AssetPtr asset)>;

    // Set by the Lua binding layer: gives the scripts' global "LoadCallBack" as a callback (empty
    // when the scripts define none). Unset, InitLuaCallbacks leaves the callback empty.
    static inline std::function<LoadCallBack()> luaLoadCallBackBinder;

    static constexpr int MAX_ASSETBUNDLE_CREATE_NUM = 10;
    static constexpr int ID_OFFSET = 1;
    // Running number given to each asset loader.
    static inline int idIndex = 0;

    // ---- life cycle ----
    // Reads the installed manifest and the asset-path map.
    engine::Routine Initialize();
    // Waits until nothing runs, then closes every bundle and forgets the caches, counts and
    // residency; the map, the manifest, the native slots and the language set stay.
    engine::Routine Cleanup();
    engine::Routine ResetInitAsseteMap();
    void InitLuaCallbacks();
    void Init() override;
    void Dispose() override;
    void Update() override;
    void TestHotfix() {}

    // ---- loading ----
    void LoadAssetAsync(const std::string& assetPath, engine::AssetType assetType, int callBackID);
    void LoadAssetAsync(const std::string& assetPath, engine::AssetType assetType, NativeCallBack action);
    std::shared_ptr<Loader> LoadAssetAsync(const std::string& assetPath, engine::AssetType assetType);
    // The cached asset of the path, or null; starts no load.
    engine::AssetPtr LoadText(const std::string& assetPath, int callBackID = 0) const;
    std::shared_ptr<BaseAssetBundleAsyncLoader> LoadAssetBundleAsync(const std::string& assetbundleName,
                                                                     const std::string& assetCacheName = {});
    bool MapAssetPath(const std::string& assetPath, std::string& assetbundleName, std::string& assetName) const;
    void OnCallBack(int id, const engine::AssetPtr& asset, int callback);

    // ---- file requests (not cached: the caller disposes them) ----
    // A content file: the packaged copy when streamingAssetsOnly, else the persistent copy first.
    std::shared_ptr<ResourceWebRequester> RequestAssetFileAsync(const std::string& filePath,
                                                                bool streamingAssetsOnly = true);
    // Opens a bundle file (persistent copy first) without caching it or counting references.
    std::shared_ptr<ResourceAssetBundleRequester> RequestAssetBundleAsync(const std::string& assetbundleName);
    // Fetches DownloadUrl() + filePath; null without a download URL. A download of a path in
    // flight hands back that one.
    std::shared_ptr<ResourceWebRequester> DownloadAssetFileAsync(const std::string& filePath);
    std::shared_ptr<ResourceWebRequester> DownloadAssetBundleAsync(const std::string& filePath) {
        return DownloadAssetFileAsync(filePath);
    }
    // Queues a cached open of one bundle unless it is loaded or in flight.
    bool CreateAssetBundleAsync(const std::string& assetbundleName);
    // The bundles whose contents are run: the scripts and the code patch.
    static bool HoldsCode(const std::string& assetbundleName);
    // Their bundle names, in ascending byte order.
    static const std::vector<std::string>& CodeBundleNames();
    void GuardCodeBundle(ResourceAssetBundleRequester& requester) const;
    // The cached open in flight for a bundle, or null.
    std::shared_ptr<BaseAssetRequester> GetAssetBundleAsyncCreater(const std::string& assetbundleName) const;

    // ---- caches, counts, residency ----
    bool IsAssetBundleLoaded(const std::string& assetbundleName) const;
    std::shared_ptr<engine::AssetBundle> GetAssetBundleCache(const std::string& assetbundleName) const;
    void AddAssetBundleCache(const std::string& assetbundleName, std::shared_ptr<engine::AssetBundle> bundle);
    void RemoveAssetBundleCache(const std::string& assetbundleName);
    bool IsAssetLoaded(const std::string& assetPath) const;
    engine::AssetPtr GetAssetCache(const std::string& assetPath) const;
    void AddAssetCache(const std::string& assetPath, engine::AssetPtr asset);
    void ClearAssetsCache();
    void AddAssetbundleAssetsCache(const std::string& assetbundleName, const std::string& assetCacheName);

    int GetReferenceCount(const std::string& assetbundleName) const;
    int IncreaseReferenceCount(const std::string& assetbundleName);
    int DecreaseReferenceCount(const std::string& assetbundleName);

    void SetAssetBundleResident(const std::string& assetbundleName, bool resident);
    void SetAssetResident(const std::string& assetPath, bool resident);
    bool IsAssetBundleResident(const std::string& assetbundleName) const;
    // The current language's bundles, which are never unloaded.
    void RefreshLanguageCache(const std::vector<std::string>& keys);

    // ---- unloading ----
    bool UnloadAssetBundle(const std::string& assetbundleName, bool unloadResident = false,
                           bool unloadAllLoadedObjects = false, bool unloadDependencies = true);
    bool UnloadAssetBundleByAsset(const std::string& assetPath, bool unloadResident = false,
                                  bool unloadAllLoadedObjects = false);
    void UnloadAssetBundleByAssetList(const std::vector<std::string>& assetPaths, bool unloadResident = false,
                                      bool unloadAllLoadedObjects = false);
    bool UnloadUnusedAssetBundle(const std::string& assetbundleName, bool unloadAllLoadedObjects = false,
                                 bool unloadDependencies = true);
    int UnloadAllUnusedResidentAssetBundles(bool unloadAllLoadedObjects = false, bool unloadDependencies = true);

    // ---- properties ----
    // Null before Initialize.
    Manifest* curManifest() const { return manifest.get(); }
    const AssetsPathMapping* assetsPathMap() const { return assetsPathMapping.get(); }
    std::string DownloadUrl() const;
    const std::string& ManifestBundleName() const;
    // True while a requester, bundle loader or asset loader runs (queued requesters do not count).
    bool IsProsessRunning() const;
    size_t RunningRequesterCount() const { return prosessingWebRequester.size(); }
    size_t QueuedRequesterCount() const { return webRequesterQueue.size(); }

    // Native callbacks by slot; a free slot holds an empty callback. Scripts may read and write it.
    std::vector<NativeCallBack> callbackId;

private:
    bool HasManifest() const;
    std::vector<std::string> DependenciesOf(const std::string& assetbundleName) const;
    int TakeCallbackSlot(NativeCallBack action);
    void Enqueue(const std::shared_ptr<BaseAssetRequester>& requester);
    void ForgetInFlight(const std::shared_ptr<BaseAssetRequester>& requester);
    void FinishCachedRequest(const std::shared_ptr<BaseAssetRequester>& requester);
    void UpdateRequesters();
    void StartQueuedRequesters();
    void UpdateBundleLoaders();
    void UpdateAssetLoaders();
    void DropCachedAssetsOf(const std::string& assetbundleName);
    void UnloadDependenciesOf(const std::string& assetbundleName, bool unloadResident, bool unloadAllLoadedObjects);
    void LoadMapFrom(const std::shared_ptr<engine::AssetBundle>& bundle);

    std::unique_ptr<Manifest> manifest;
    std::unique_ptr<AssetsPathMapping> assetsPathMapping;
    std::unordered_set<std::string> assetbundleResident;
    std::unordered_map<std::string, std::shared_ptr<engine::AssetBundle>> assetbundlesCaching;
    std::unordered_map<std::string, int> assetbundleRefCount;
    // A bundle's assets enter the cache when the bundle has loaded, but each is decoded only
    // when first asked for: until then its entry keeps the bundle it comes from.
    struct CachedAsset {
        engine::AssetPtr asset;
        std::shared_ptr<engine::AssetBundle> pendingFrom;
    };
    const engine::AssetPtr& Resolve(const std::string& assetPath, CachedAsset& entry) const;
    void ResolvePendingOf(const std::string& assetbundleName);
    mutable std::unordered_map<std::string, CachedAsset> assetsCaching;
    // Cached bundle opens in flight, by bundle name. Downloads are kept apart, by file path, so
    // that a file name can never stand for a bundle open or the other way round.
    std::unordered_map<std::string, std::shared_ptr<BaseAssetRequester>> webRequesting;
    std::unordered_map<std::string, std::shared_ptr<ResourceWebRequester>> downloadRequesting;
    std::deque<std::shared_ptr<BaseAssetRequester>> webRequesterQueue;
    std::vector<std::shared_ptr<BaseAssetRequester>> prosessingWebRequester;
    std::vector<std::shared_ptr<AssetBundleAsyncLoader>> prosessingAssetBundleAsyncLoader;
    std::vector<std::shared_ptr<AssetAsyncLoader>> prosessingAssetAsyncLoader;
    std::vector<std::string> tmpStringList;
    LoadCallBack loadCallBack;
    std::unordered_set<std::string> currentLanguageAssetbundleNameDict;
};

}  // namespace AssetBundles
