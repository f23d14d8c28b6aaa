#include "framework/assets/AssetBundleManager.h"

#include <filesystem>

#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"

namespace AssetBundles {

namespace {
class DoneBundleLoader : public BaseAssetBundleAsyncLoader {
public:
    bool IsDone() const override { return true; }
    float Progress() const override { return 1.0f; }
};
}  // namespace

engine::Routine AssetBundleManager::Initialize() { co_return; }

std::shared_ptr<ResourceWebRequester> AssetBundleManager::RequestAssetFileAsync(const std::string& filePath,
                                                                                bool streamingAssetsOnly) {
    namespace fs = std::filesystem;
    auto req = std::make_shared<ResourceWebRequester>();
    fs::path packaged = fs::path(engine::Application::streamingAssetsPath) / "AssetBundles" / filePath;
    fs::path persistent = fs::path(engine::Application::persistentDataPath) / "AssetBundles" / filePath;
    fs::path chosen = (!streamingAssetsOnly && fs::exists(persistent)) ? persistent : packaged;
    if (fs::exists(chosen)) req->Finish(GameUtility::SafeReadAllText(chosen.string()));
    else req->Finish(std::nullopt, "file not found: " + chosen.string());
    return req;
}

std::shared_ptr<BaseAssetBundleAsyncLoader> AssetBundleManager::LoadAssetBundleAsync(const std::string& name,
                                                                                     const std::string&) {
    auto loader = std::make_shared<DoneBundleLoader>();
    loader->assetbundleName = name;
    return loader;
}

std::shared_ptr<AssetBundleManager::Loader> AssetBundleManager::LoadAssetAsync(const std::string&, engine::AssetType) {
    auto loader = std::make_shared<Loader>();
    loader->done = true;  // no content yet: the asset stays empty
    return loader;
}

void AssetBundleManager::SetAssetBundleResident(const std::string& name, bool resident) {
    if (resident) assetbundleResident.insert(name);
    else assetbundleResident.erase(name);
}

}  // namespace AssetBundles
