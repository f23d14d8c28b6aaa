#include "framework/assets/AssetBundleManager.h"
#include "framework/core/ComponentSingletonLua.h"

using AssetBundles::AssetBundleManager;

namespace {
engine::AssetType TypeOf(int type) { return static_cast<engine::AssetType>(type); }
}  // namespace

void BindAssetBundleManager(lua::Module& m) {
    ComponentSingletonFace(m.Class<AssetBundleManager>("AssetBundles.AssetBundleManager"))
        .Method("LoadAssetAsync",
                [](AssetBundleManager& a, const std::string& path, int type, int callBackID) {
                    a.LoadAssetAsync(path, TypeOf(type), callBackID);
                })
        .Method("LoadText", &AssetBundleManager::LoadText)
        .Method("MapAssetPath", &AssetBundleManager::MapAssetPath)
        .Method("InitLuaCallbacks", &AssetBundleManager::InitLuaCallbacks)
        .Method("TestHotfix", &AssetBundleManager::TestHotfix)
        .Method("CreateAssetBundleAsync", &AssetBundleManager::CreateAssetBundleAsync)
        .Method("IsAssetBundleLoaded", &AssetBundleManager::IsAssetBundleLoaded)
        .Method("RemoveAssetBundleCache", &AssetBundleManager::RemoveAssetBundleCache)
        .Method("IsAssetLoaded", &AssetBundleManager::IsAssetLoaded)
        .Method("GetAssetCache", &AssetBundleManager::GetAssetCache)
        .Method("AddAssetCache", &AssetBundleManager::AddAssetCache)
        .Method("ClearAssetsCache", &AssetBundleManager::ClearAssetsCache)
        .Method("AddAssetbundleAssetsCache", &AssetBundleManager::AddAssetbundleAssetsCache)
        .Method("GetReferenceCount", &AssetBundleManager::GetReferenceCount)
        .Method("IncreaseReferenceCount", &AssetBundleManager::IncreaseReferenceCount)
        .Method("DecreaseReferenceCount", &AssetBundleManager::DecreaseReferenceCount)
        .Method("SetAssetBundleResident", &AssetBundleManager::SetAssetBundleResident)
        .Method("SetAssetResident", &AssetBundleManager::SetAssetResident)
        .Method("IsAssetBundleResident", &AssetBundleManager::IsAssetBundleResident)
        .Method("RefreshLanguageCache", &AssetBundleManager::RefreshLanguageCache)
        .Method("UnloadAssetBundle", &AssetBundleManager::UnloadAssetBundle)
        .Method("UnloadAssetBundleByAsset", &AssetBundleManager::UnloadAssetBundleByAsset)
        .Method("UnloadAssetBundleByAssetList", &AssetBundleManager::UnloadAssetBundleByAssetList)
        .Method("UnloadUnusedAssetBundle", &AssetBundleManager::UnloadUnusedAssetBundle)
        .Method("UnloadAllUnusedResidentAssetBundles", &AssetBundleManager::UnloadAllUnusedResidentAssetBundles)
        .Property("DownloadUrl", [](AssetBundleManager& a) { return a.DownloadUrl(); })
        .Property("ManifestBundleName", [](AssetBundleManager& a) { return a.ManifestBundleName(); })
        .Property("IsProsessRunning", [](AssetBundleManager& a) { return a.IsProsessRunning(); })
        .StaticProperty("idIndex", &AssetBundleManager::idIndex);
}
