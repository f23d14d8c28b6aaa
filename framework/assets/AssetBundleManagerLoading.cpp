// Loading by package path, delivery, and the file requests of the asset-bundle manager.
#include "framework/assets/AssetBundleManager.h"

#include <algorithm>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "framework/log/Logger.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace AssetBundles {

namespace {
const char* const kNoAssetbundle = "No assetbundle at asset path :";
constexpr int kAsync = static_cast<int>(LoadCallBackType::Async);
}  // namespace

void AssetBundleManager::LoadAssetAsync(const std::string& assetPath, engine::AssetType assetType, int callBackID) {
    std::string assetbundleName, assetName;
    if (!MapAssetPath(assetPath, assetbundleName, assetName) || assetName.empty()) {
        // The caller still hears back, with no asset, so that nothing waits for ever.
        Logger::LogError(kNoAssetbundle + assetPath);
        OnCallBack(callBackID, nullptr, kAsync);
        return;
    }
    if (auto cached = assetsCaching.find(assetName); cached != assetsCaching.end()) {
        OnCallBack(callBackID, Resolve(cached->first, cached->second), kAsync);
        return;
    }
    auto loader = AssetAsyncLoader::Get();
    prosessingAssetAsyncLoader.push_back(loader);
    auto bundleLoader = LoadAssetBundleAsync(assetbundleName, assetName);
    loader->Init(assetName, bundleLoader, assetType);
    loader->callBackID = callBackID;
    loader->realtime = static_cast<float>(engine::Time::realtimeSinceStartup);
    loader->idIndex = idIndex++;
}

void AssetBundleManager::LoadAssetAsync(const std::string& assetPath, engine::AssetType assetType,
                                        NativeCallBack action) {
    int slot = TakeCallbackSlot(std::move(action));
    LoadAssetAsync(assetPath, assetType, -(slot + 1));
}

std::shared_ptr<AssetBundleManager::Loader> AssetBundleManager::LoadAssetAsync(const std::string& assetPath,
                                                                               engine::AssetType assetType) {
    auto loader = std::make_shared<Loader>();
    std::weak_ptr<Loader> weak = loader;
    int slot = TakeCallbackSlot([weak](engine::AssetPtr asset) {
        if (auto l = weak.lock()) l->Deliver(std::move(asset));
    });
    LoadAssetAsync(assetPath, assetType, -(slot + 1));
    return loader;
}

// Freed slots are used again, lowest first, so the list stays as long as the most native loads
// that were ever waiting at once.
int AssetBundleManager::TakeCallbackSlot(NativeCallBack action) {
    for (size_t i = 0; i < callbackId.size(); ++i) {
        if (callbackId[i]) continue;
        callbackId[i] = std::move(action);
        return static_cast<int>(i);
    }
    callbackId.push_back(std::move(action));
    return static_cast<int>(callbackId.size()) - 1;
}

engine::AssetPtr AssetBundleManager::LoadText(const std::string& assetPath, int) const { return GetAssetCache(assetPath); }

std::shared_ptr<BaseAssetBundleAsyncLoader> AssetBundleManager::LoadAssetBundleAsync(const std::string& assetbundleName,
                                                                                     const std::string& assetCacheName) {
    auto loader = AssetBundleAsyncLoader::Get();
    prosessingAssetBundleAsyncLoader.push_back(loader);
    std::vector<std::string> dependencies = DependenciesOf(assetbundleName);
    for (const auto& dep : dependencies) {
        if (dep.empty() || dep == assetbundleName) continue;
        IncreaseReferenceCount(dep);
        CreateAssetBundleAsync(dep);
    }
    loader->Init(assetbundleName, assetCacheName, dependencies);
    IncreaseReferenceCount(assetbundleName);
    CreateAssetBundleAsync(assetbundleName);
    return loader;
}

bool AssetBundleManager::MapAssetPath(const std::string& assetPath, std::string& assetbundleName,
                                      std::string& assetName) const {
    if (!assetsPathMapping) {
        assetbundleName.clear();
        assetName.clear();
        return false;
    }
    return assetsPathMapping->MapAssetPath(assetPath, assetbundleName, assetName);
}

// A callback that throws is logged by the engine's guard; the other deliveries go on.
void AssetBundleManager::OnCallBack(int id, const engine::AssetPtr& asset, int callback) {
    if (id > 0) {
        if (loadCallBack) engine::Engine::Guard("AssetBundleManager LoadCallBack", [&] { loadCallBack(id, asset, callback); });
        return;
    }
    if (id == 0) return;
    size_t slot = static_cast<size_t>(-static_cast<long long>(id) - 1);
    if (slot >= callbackId.size() || !callbackId[slot]) return;
    // Freed before the call: the callback may start loads that take slots (and grow the list).
    NativeCallBack action = std::move(callbackId[slot]);
    callbackId[slot] = nullptr;
    engine::Engine::Guard("AssetBundleManager native load callback", [&] { action(asset); });
}

// ---- file requests ----

void AssetBundleManager::Enqueue(const std::shared_ptr<BaseAssetRequester>& requester) {
    webRequesterQueue.push_back(requester);
}

std::shared_ptr<ResourceWebRequester> AssetBundleManager::RequestAssetFileAsync(const std::string& filePath,
                                                                                bool streamingAssetsOnly) {
    auto requester = ResourceWebRequester::Get();
    std::string url = streamingAssetsOnly ? AssetBundleUtility::GetStreamingAssetsFilePath(filePath)
                                          : AssetBundleUtility::GetAssetBundleFileUrl(filePath, true);
    requester->Init(filePath, url, true);
    Enqueue(requester);
    return requester;
}

std::shared_ptr<ResourceAssetBundleRequester> AssetBundleManager::RequestAssetBundleAsync(const std::string& assetbundleName) {
    auto requester = ResourceAssetBundleRequester::Get();
    std::string size = manifest ? manifest->GetAssetBundleSize(assetbundleName) : std::string();
    requester->Init(assetbundleName, AssetBundleUtility::GetAssetBundleFileUrl(assetbundleName, false), size, true);
    GuardCodeBundle(*requester);
    Enqueue(requester);
    return requester;
}

std::shared_ptr<ResourceWebRequester> AssetBundleManager::DownloadAssetFileAsync(const std::string& filePath) {
    if (DownloadUrl().empty()) {
        Logger::LogError("You should set download url first!!!");
        return nullptr;
    }
    if (auto it = downloadRequesting.find(filePath); it != downloadRequesting.end()) {
        Logger::LogError("have exist one download requester" + filePath);
        return it->second;
    }
    if (!AssetBundleUtility::CheckSafeContentName(filePath, "download")) return nullptr;
    auto requester = ResourceWebRequester::Get();
    requester->Init(filePath, DownloadUrl() + filePath, true);
    downloadRequesting[filePath] = requester;
    Enqueue(requester);
    return requester;
}

// The scripts and the code patch are run, so their downloaded copies are held to the SHA-256 of
// their signed record each time they are opened. Packaged content ships inside the signed app
// and is trusted as it is.
const std::vector<std::string>& AssetBundleManager::CodeBundleNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v{AssetBundleUtility::AssetBundlePathToAssetBundleName("Lua"),
                                   AssetBundleUtility::AssetBundlePathToAssetBundleName(BuildUtils::SkeldBundleName)};
        std::sort(v.begin(), v.end());
        return v;
    }();
    return names;
}

bool AssetBundleManager::HoldsCode(const std::string& assetbundleName) {
    const auto& names = CodeBundleNames();
    return std::find(names.begin(), names.end(), assetbundleName) != names.end();
}

void AssetBundleManager::GuardCodeBundle(ResourceAssetBundleRequester& requester) const {
    const std::string& name = requester.assetbundleName;
    if (requester.url.empty() || !HoldsCode(name) || requester.url != AssetBundleUtility::GetPersistentDataPath(name))
        return;
    requester.fallbackUrl = AssetBundleUtility::GetStreamingAssetsFilePath(name);
    const std::string sha = manifest ? manifest->GetAssetBundle(name).m_Sha256 : std::string();
    // A downloaded copy with no hash to hold it to is never run.
    requester.expectedSha256 = sha.empty() ? std::string(64, 'x') : sha;
}

bool AssetBundleManager::CreateAssetBundleAsync(const std::string& assetbundleName) {
    if (IsAssetBundleLoaded(assetbundleName) || webRequesting.count(assetbundleName)) return false;
    auto requester = ResourceAssetBundleRequester::Get();
    std::string size = manifest ? manifest->GetAssetBundleSize(assetbundleName) : std::string();
    // A name refused as a content path gives an empty location: its request ends at once
    // without a bundle.
    requester->Init(assetbundleName, AssetBundleUtility::GetAssetBundleFileUrl(assetbundleName, false), size, false);
    GuardCodeBundle(*requester);
    IncreaseReferenceCount(assetbundleName);
    webRequesting[assetbundleName] = requester;
    Enqueue(requester);
    return true;
}

std::shared_ptr<BaseAssetRequester> AssetBundleManager::GetAssetBundleAsyncCreater(const std::string& assetbundleName) const {
    auto it = webRequesting.find(assetbundleName);
    return it == webRequesting.end() ? nullptr : it->second;
}

void AssetBundleManager::ForgetInFlight(const std::shared_ptr<BaseAssetRequester>& requester) {
    const std::string& name = requester->assetbundleName;
    if (auto it = webRequesting.find(name); it != webRequesting.end() && it->second == requester) webRequesting.erase(it);
    if (auto it = downloadRequesting.find(name); it != downloadRequesting.end() && it->second == requester)
        downloadRequesting.erase(it);
}

}  // namespace AssetBundles
