/*
 * Starts up the asset-bundle service and moves its running loads forward frame by frame.
 * Requesters put opened bundles into the cache, bundle loaders wait there for a bundle with its
 * dependencies, and asset loaders pick up the asset and deliver it through OnCallBack. The stages
 * share the bundle cache and the reference counts. Initialize has to finish before dependencies
 * and asset paths can be looked up.
 */
#include "framework/assets/AssetBundleManager.h"

#include "framework/assets/BuildUtils.h"
#include "framework/core/URLSetting.h"
#include "platform/assets/TextAsset.h"

namespace AssetBundles {

void AssetBundleManager::Init() { tmpStringList.reserve(8); }

engine::Routine AssetBundleManager::Initialize() {
    engine::Ref<AssetBundleManager> self(this);
    manifest = std::make_unique<Manifest>(BuildUtils::LocalManifestBundleName);
    auto request = RequestAssetFileAsync(manifest->AssetbundleName(), false);
    co_await request;
    // The manager may be gone when the wait ends, so self is tested before any member is touched.
    if (!self) co_return;
    manifest->LoadFromAssetbundle(request->text().value_or(std::string()));
    request->Dispose();

    assetsPathMapping = std::make_unique<AssetsPathMapping>();
    co_await ResetInitAsseteMap();
}

// Without the map bundle (or its text) the map stays empty: every path lookup then fails with
// its own line, and the start-up goes on.
engine::Routine AssetBundleManager::ResetInitAsseteMap() {
    engine::Ref<AssetBundleManager> self(this);
    if (!assetsPathMapping) assetsPathMapping = std::make_unique<AssetsPathMapping>();
    assetsPathMapping->Clear();
    auto request = RequestAssetBundleAsync(assetsPathMapping->AssetbundleName());
    co_await request;
    if (!self) co_return;
    LoadMapFrom(request->assetbundle());
    request->Dispose();
}

void AssetBundleManager::LoadMapFrom(const std::shared_ptr<engine::AssetBundle>& bundle) {
    if (!bundle) return;
    auto text = engine::AssetAs<engine::TextAsset>(bundle->LoadAsset(assetsPathMapping->AssetName(), engine::AssetType::Text));
    if (text) assetsPathMapping->Initialize(text->text());
    // Closing with true destroys the loaded text as well, so the map has to be filled first.
    bundle->Unload(true);
}

engine::Routine AssetBundleManager::Cleanup() {
    engine::Ref<AssetBundleManager> self(this);
    // Named, not a temporary of the co_await: this compiler destroys such a temporary twice
    // when it holds a capture with a destructor.
    engine::WaitWhile running{[self] { return self && self->IsProsessRunning(); }};
    co_await running;
    if (!self) co_return;
    ClearAssetsCache();
    for (auto& [name, bundle] : assetbundlesCaching)
        if (bundle) bundle->Unload(false);
    assetbundlesCaching.clear();
    assetbundleRefCount.clear();
    assetbundleResident.clear();
}

void AssetBundleManager::InitLuaCallbacks() {
    loadCallBack = luaLoadCallBackBinder ? luaLoadCallBackBinder() : LoadCallBack();
}

void AssetBundleManager::Dispose() { loadCallBack = nullptr; }

// ---- the per-frame step: requesters, then bundle loaders, then asset loaders ----

void AssetBundleManager::Update() {
    // In this order one frame can carry a result all the way: a bundle cached by the first step
    // can end its loader in the second, and the third delivers the asset. Reversed, each stage
    // would cost another frame.
    UpdateRequesters();
    UpdateBundleLoaders();
    UpdateAssetLoaders();
}

void AssetBundleManager::UpdateRequesters() {
    // Walking backwards lets a finished entry be erased without skipping one still to be visited.
    for (size_t i = prosessingWebRequester.size(); i-- > 0;) {
        auto requester = prosessingWebRequester[i];
        requester->Update();
        if (!requester->IsDone()) continue;
        prosessingWebRequester.erase(prosessingWebRequester.begin() + static_cast<std::ptrdiff_t>(i));
        ForgetInFlight(requester);
        // A noCache requester is left undisposed, because its caller still has to read the result.
        if (!requester->noCache) FinishCachedRequest(requester);
    }
    StartQueuedRequesters();
}

void AssetBundleManager::FinishCachedRequest(const std::shared_ptr<BaseAssetRequester>& requester) {
    const std::string name = requester->assetbundleName;
    AddAssetBundleCache(name, requester->assetbundle());
    // Gives up one reference: a count of 2 falls to 1 and the bundle stays open; a count of 1
    // falls to 0 and it closes, unless it is resident or belongs to the current language. The
    // bundle must already be cached, since UnloadAssetBundle finds it there.
    if (DecreaseReferenceCount(name) <= 0) UnloadAssetBundle(name, false, false, true);
    requester->Dispose();
}

void AssetBundleManager::StartQueuedRequesters() {
    // With 8 running and 5 queued, 2 start and 3 stay queued. Finished requesters have left the
    // list by now, so their places are refilled in the same frame.
    while (!webRequesterQueue.empty() &&
           prosessingWebRequester.size() < static_cast<size_t>(MAX_ASSETBUNDLE_CREATE_NUM)) {
        auto requester = std::move(webRequesterQueue.front());
        webRequesterQueue.pop_front();
        requester->Start();
        prosessingWebRequester.push_back(std::move(requester));
    }
}

void AssetBundleManager::UpdateBundleLoaders() {
    for (size_t i = prosessingAssetBundleAsyncLoader.size(); i-- > 0;) {
        auto loader = prosessingAssetBundleAsyncLoader[i];
        loader->Update();
        if (!loader->IsDone()) continue;
        // Drops one reference without closing the bundle, even at 0. The name is read here because
        // the loader's Dispose, called later by the asset loader, clears it.
        DecreaseReferenceCount(loader->assetbundleName);
        prosessingAssetBundleAsyncLoader.erase(prosessingAssetBundleAsyncLoader.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AssetBundleManager::UpdateAssetLoaders() {
    for (size_t i = prosessingAssetAsyncLoader.size(); i-- > 0;) {
        // A delivery may start new loads; they are appended and wait for the next frame.
        auto loader = prosessingAssetAsyncLoader[i];
        loader->Update();
        if (!loader->IsDone()) continue;
        // Erased before the delivery, while index i still names this loader; the local pointer
        // keeps it alive. Dispose comes last because it drops the asset being delivered.
        prosessingAssetAsyncLoader.erase(prosessingAssetAsyncLoader.begin() + static_cast<std::ptrdiff_t>(i));
        OnCallBack(loader->callBackID, loader->asset, static_cast<int>(LoadCallBackType::Async));
        loader->Dispose();
    }
}

// ---- properties ----

std::string AssetBundleManager::DownloadUrl() const { return URLSetting::SERVER_RESOURCE_URL; }

const std::string& AssetBundleManager::ManifestBundleName() const { return BuildUtils::ManifestBundleName(); }

bool AssetBundleManager::IsProsessRunning() const {
    return !prosessingWebRequester.empty() || !prosessingAssetBundleAsyncLoader.empty() ||
           !prosessingAssetAsyncLoader.empty();
}

bool AssetBundleManager::HasManifest() const { return manifest && manifest->assetbundleManifest(); }

std::vector<std::string> AssetBundleManager::DependenciesOf(const std::string& assetbundleName) const {
    return HasManifest() ? manifest->GetAllDependencies(assetbundleName) : std::vector<std::string>();
}

}  // namespace AssetBundles
