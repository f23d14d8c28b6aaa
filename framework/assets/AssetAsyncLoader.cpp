/*
 * Carries one asset request from a finished bundle load to a result. Init either ties the loader
 * to a bundle loader or gives it an asset at once; Update then polls, reads the manager's cache
 * and disposes the bundle loader. Dispose clears the result and returns the loader to its pool, so
 * the asset must be taken before that.
 */
#include "framework/assets/AssetAsyncLoader.h"

#include "framework/assets/AssetBundleManager.h"
#include "framework/log/Logger.h"
#include "platform/assets/AudioClip.h"

namespace AssetBundles {

namespace {

// A clip that neither streams nor preloads would otherwise load its data on first play.
void PrepareAudio(const engine::AssetPtr& asset) {
    auto clip = engine::AssetAs<engine::AudioClip>(asset);
    if (clip && clip->loadType() != engine::AudioClipLoadType::Streaming && !clip->preloadAudioData())
        clip->LoadAudioData();
}

}  // namespace

void AssetAsyncLoader::Init(const std::string& name, std::shared_ptr<BaseAssetBundleAsyncLoader> bundleLoader,
                            std::optional<engine::AssetType> type) {
    AssetName = name;
    asset.reset();
    isOver = false;
    assetbundleLoader = std::move(bundleLoader);
    m_assetType = type;
}

void AssetAsyncLoader::Init(const std::string& name, engine::AssetPtr loaded) {
    AssetName = name;
    asset = std::move(loaded);
    isOver = true;
    assetbundleLoader.reset();
    m_assetType.reset();
}

void AssetAsyncLoader::Update() {
    if (isOver) return;
    if (!assetbundleLoader || !assetbundleLoader->IsDone()) return;
    asset = AssetBundleManager::Instance()->GetAssetCache(AssetName);
    if (m_assetType == engine::AssetType::AudioClip) PrepareAudio(asset);
    // A missing asset is logged but still ends the load, so whoever waits gets null instead of
    // waiting for ever.
    if (!asset) Logger::LogError(AssetName + "   asset为空");
    assetbundleLoader->Dispose();
    assetbundleLoader.reset();
    isOver = true;
}

float AssetAsyncLoader::Progress() const {
    if (isOver) return 1.0f;
    return assetbundleLoader ? assetbundleLoader->Progress() : 0.0f;
}

void AssetAsyncLoader::Dispose() {
    AssetName.clear();
    asset.reset();
    m_assetType.reset();
    assetbundleLoader.reset();
    isOver = true;
    // A loader that no shared_ptr owns yields null here and is cleared without being pooled.
    if (auto self = weak_from_this().lock()) Recycle(std::static_pointer_cast<AssetAsyncLoader>(self));
}

}  // namespace AssetBundles
