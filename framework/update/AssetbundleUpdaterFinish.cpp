// The end of the start-up check: the new version recorded, the services restarted on the new
// content when content changed, then shaders, the code patch and the game.
#include "framework/update/AssetbundleUpdater.h"

#include "framework/assets/AssetBundleConfig.h"
#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/BuildUtils.h"
#include "framework/log/Logger.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/update/CodePatchSource.h"
#include "framework/utility/GameUtility.h"
#include "platform/assets/ShaderVariantCollection.h"
#include "platform/core/Debug.h"
#include "platform/hotpatch/HotPatchRuntime.h"
#include "services/sdk/SdkSceneObject.h"
#include "ui/localisation/LanaguageTextData.h"

using AssetBundles::AssetBundleManager;

// The version file is written last, after the manifest: a run stopped before it finds the old
// version and completes the update from the resume file and the saved records.
engine::Routine AssetbundleUpdater::UpdateFinish() {
    co_await WriteVersionFile();
    updatedFromResVersion = clientResVersion;
    clientResVersion = serverResVersion;
    if (contentChanged_ || contentWiped_) co_await RestartOnNewContent();
}

engine::Routine AssetbundleUpdater::WriteVersionFile() {
    const std::string text = clientAppVersion + "\n" + serverResVersion + "\n" + clientbuildVersion;
    RetryBackoff backoff;
    while (!GameUtility::SafeWriteAllText(resVersionPath, text)) {
        co_await AskRetry();
        co_await engine::WaitForSecondsRealtime{backoff.Next()};
    }
}

engine::Routine AssetbundleUpdater::RestartOnNewContent() {
    auto* manager = AssetBundleManager::Instance();
    co_await manager->Cleanup();
    co_await manager->Initialize();
    const std::string luaBundle = LuaScriptManager::Instance()->AssetbundleName;
    manager->SetAssetBundleResident(luaBundle, true);
    auto loader = manager->LoadAssetBundleAsync(luaBundle);
    co_await loader;
    loader->Dispose();
    LanaguageTextData::instance()->Dispose();
    manager->Dispose();
    LuaScriptManager::Instance()->Restart();
    co_await manager->ResetInitAsseteMap();
    contentWiped_ = false;
}

engine::Routine AssetbundleUpdater::StartGame() {
    Logger::clientVerstion = clientAppVersion;
    co_await WarmUp();
    ApplyCodePatch();
    auto* manager = AssetBundleManager::Instance();
    LuaScriptManager::Instance()->StartGame();
    manager->InitLuaCallbacks();
    LanaguageTextData::instance()->OnInit();
    Sdk::CorvoQv::SdkSceneObject::Instance()->OnInit();
    DestroyNoticeTip();
}

// A build without the collection starts all the same: variants are then prepared on first use.
engine::Routine AssetbundleUpdater::WarmUp() {
    auto loader = AssetBundleManager::Instance()->LoadAssetAsync(BuildUtils::ShaderVariantCollectionName,
                                                                 engine::AssetType::ShaderVariants);
    co_await loader;
    auto collection = engine::AssetAs<engine::ShaderVariantCollection>(loader->asset);
    loader->Dispose();
    if (!collection) {
        Logger::LogWarning("WarmUp: no shader variant collection at " + BuildUtils::ShaderVariantCollectionName);
        co_return;
    }
    collection->WarmUp();
    warmedShaderVariants = collection->warmedVariants();
}

// Only a patch of the installed content runs: CodePatchSource reads it from the bundle file
// that matches the installed manifest's record, never from a file that was merely put there.
void AssetbundleUpdater::ApplyCodePatch() {
    patchedFunctions.clear();
    const std::string path = BuildUtils::SkeldBundlePath + AssetBundles::AssetBundleConfig::SkeldName;
    std::string bundleName, assetName;
    if (!AssetBundleManager::Instance()->MapAssetPath(path, bundleName, assetName)) return;
    std::string why;
    auto patch = CodePatchSource::ReadVerified(InstalledManifest(), bundleName, assetName, why);
    if (!patch) {
        Logger::LogError("The code patch " + path + " is not applied: " + why);
        return;
    }
    lua::LuaEnv* env = luaEnvProvider ? luaEnvProvider() : nullptr;
    if (!env) {
        Logger::LogError("The code patch " + path + " is not applied: the Lua host has no environment");
        return;
    }
    auto result = engine::hotpatch::HotPatchRuntime::Apply(*env, *patch, path,
                                                            [](const std::string& line) { engine::Debug::Log(line); });
    if (!result.ok) {
        Logger::LogError("The code patch " + path + " failed: " + result.error);
        return;
    }
    patchedFunctions = result.replaced;
}
