// The updater's public calls, the start-up and map checks, the dialog template and the version
// query of the scripts.
#include "framework/update/AssetbundleUpdater.h"

#include <cstdio>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "framework/core/URLSetting.h"
#include "framework/launch/UILaunch.h"
#include "framework/launch/UINoticeTip.h"
#include "framework/log/Logger.h"
#include "framework/update/AttachDialogToUIRoot.h"
#include "framework/update/UpdateNames.h"
#include "framework/utility/BiEvent.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"
#include "platform/core/Time.h"
#include "platform/io/File.h"
#include "platform/lua/LuaEnv.h"
#include "platform/net/HttpClient.h"

using AssetBundles::AssetBundleManager;

namespace {

template <typename F>
F Chain(F first, F second) {
    if (!first) return second;
    if (!second) return first;
    return [first, second](auto... args) {
        first(args...);
        second(args...);
    };
}

}  // namespace

void AssetbundleUpdater::Init() {
    SetPaths();
    RemoveStaleTemporaries();
    emptyManifest_ = std::make_unique<AssetBundles::Manifest>(BuildUtils::LocalManifestBundleName);
}

void AssetbundleUpdater::Start() { SetPaths(); }

// Every file of the persistent folder is replaced through a temporary file beside it; a write
// stopped by a crash or a kill leaves that file behind, and nothing else would ever remove it.
void AssetbundleUpdater::RemoveStaleTemporaries() {
    const std::string folder = engine::Application::persistentDataPath;
    if (folder.empty()) return;
    try {
        if (size_t n = engine::io::File::RemoveStaleTemporaries(folder))
            Logger::ReleaseLog("AssetbundleUpdater: removed " + std::to_string(n) +
                               " temporary files left by interrupted writes");
    } catch (const std::exception& e) {
        Logger::LogWarning("AssetbundleUpdater: cannot look for stale temporary files: " + std::string(e.what()));
    }
}

void AssetbundleUpdater::SetPaths() {
    assetbundleDirPath = AssetBundles::AssetBundleUtility::GetPersistentDataPath("");
    resVersionPath = AssetBundles::AssetBundleUtility::GetPersistentDataPath(BuildUtils::VersionFileName);
}

void AssetbundleUpdater::Dispose() {
    for (auto& request : downloadingRequest)
        if (request) request->Dispose();
    downloadingRequest.clear();
    // Files already handed over are finished (and named in the resume file), as after a stop.
    installer_.reset();
    isDownloading = false;
    DropNativeCallbacks();
}

void AssetbundleUpdater::StartCheckUpdate(BeginCallBack beginCallBack, EndCallBack endCallBack,
                                          DownProcessCallBack downProcess) {
    sortingOrder = sortingOrderValue;
    SetPaths();
    BeginUpdate = Chain(std::move(BeginUpdate), std::move(beginCallBack));
    UpdateEnd = Chain(std::move(UpdateEnd), std::move(endCallBack));
    DownProcess = Chain(std::move(DownProcess), std::move(downProcess));
    StartRoutine(StartUpCheck(), "AssetbundleUpdater.StartUpCheck");
}

void AssetbundleUpdater::CheckMapUpdate(const std::string& mapName) {
    sortingOrder = sortingOrderValue;
    engine::Debug::Log("CheckMapUpdate MapName        " + mapName);
    // The name becomes part of a URL and of a file name.
    if (!UpdateNames::IsMapName(mapName)) {
        Logger::LogError("CheckMapUpdate refused the map name \"" + mapName +
                         "\": only letters, digits, \"_\" and \"-\" are allowed");
        return;
    }
    SetPaths();
    isUpdateProcess = true;
    StartRoutine(MapCheck(mapName), "AssetbundleUpdater.MapCheck");
}

void AssetbundleUpdater::CloseFristLoading() {
    if (UILaunch* launch = UILaunch::ExistingInstance()) launch->DestroySelf();
}

std::string AssetbundleUpdater::KBSizeToString(float kbSize) {
    if (kbSize >= 1024.0f) {
        char buf[64];
        // Always "." as the decimal point, whatever the device's locale.
        std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(kbSize / 1024.0f));
        return std::string(buf) + "M";
    }
    return engine::text::ShortestFloat(kbSize) + "K";
}

void AssetbundleUpdater::InitLuaCallbacks() {
    luaenv = luaEnvProvider ? luaEnvProvider() : nullptr;
    luaUpdateBegin.Bind(luaenv, "MapUpdateBegin");
    luaUpdateEnd.Bind(luaenv, "MapUpdateCallBack");
    luaDownProcess.Bind(luaenv, "MapUpdateProcessCall");
}

engine::SceneObject* AssetbundleUpdater::InstantiateSceneObject(const engine::AssetPtr& templateAsset, bool isLoading) {
    auto objectTemplate = engine::AssetAs<engine::ObjectTemplate>(templateAsset);
    if (!objectTemplate) {
        Logger::LogError("InstantiateSceneObject: the asset is not an object template");
        return nullptr;
    }
    engine::SceneObject* copy = objectTemplate->Instantiate(nullptr);
    if (!copy) return nullptr;
    // Without a UI layer (the error is logged) the copy stays at the scene root: a dialog that
    // exists can still be answered, one that was thrown away would leave its caller waiting.
    AttachDialogToUIRoot(copy, isLoading, sortingOrder);
    return copy;
}

// ---- the checks ----

engine::Routine AssetbundleUpdater::StartUpCheck() {
    GameEx::BiEvent::SendBIEvent("UPDATE_FIRST_CHECK");
    co_await InitNoticeTipPrefab(false);
    co_await ReadLocalVersion();
    serverAppVersion = clientAppVersion;
    serverResVersion = clientResVersion;
    serverbuildVersion = clientbuildVersion;
    co_await ReadServerVersion();

    std::string buildLine = "检测buildVersion是否需要更新 clientResVersion:" + clientbuildVersion +
                            " serverbuildVersion:" + serverbuildVersion;
    engine::Debug::Log(buildLine);
    long long clientBuild = 0, serverBuild = 0;
    if (engine::text::TryParseInt(clientbuildVersion, clientBuild) &&
        engine::text::TryParseInt(serverbuildVersion, serverBuild) && clientBuild < serverBuild)
        Logger::LogError(buildLine);

    needUpdateGame = BuildUtils::CheckIsNewVersion(clientResVersion, serverResVersion);
    if (needUpdateGame) {
        isUpdateProcess = true;
        co_await CheckGameUpdate(BuildUtils::ManifestBundleName(), UpdateResType::Others, BuildUtils::CommonStr);
        if (quitChosen_) co_return;
        co_await UpdateFinish();
    } else {
        co_await CheckCompleteness(BuildUtils::ManifestBundleName(), BuildUtils::CommonStr);
        if (quitChosen_) co_return;
        // Content wiped after the manager started must not stay cached in memory.
        if (contentWiped_) co_await RestartOnNewContent();
    }
    GameEx::BiEvent::SendBIEvent("UPDATE_FIRST_END");
    co_await StartGame();
}

engine::Routine AssetbundleUpdater::MapCheck(std::string mapName) {
    co_await InitNoticeTipPrefab(true);
    co_await CheckGameUpdate(mapName + BuildUtils::ComMapManifest, UpdateResType::Map, "map");
    DestroyNoticeTip();
}

engine::Routine AssetbundleUpdater::InitNoticeTipPrefab(bool isLoading) {
    auto loader = AssetBundleManager::Instance()->LoadAssetAsync(noticeTipPrefabPath, engine::AssetType::ObjectTemplate);
    co_await loader;
    engine::AssetPtr asset = loader->asset;
    loader->Dispose();
    if (!engine::AssetAs<engine::ObjectTemplate>(asset)) {
        Logger::LogError("LoadAssetAsync noticeTipPrefab err : " + noticeTipPrefabPath);
        co_return;
    }
    if (engine::SceneObject* dialog = InstantiateSceneObject(asset, isLoading))
        UINoticeTip::Instance()->SetUISceneObject(dialog);
}

void AssetbundleUpdater::DestroyNoticeTip() {
    if (UINoticeTip* tip = UINoticeTip::ExistingInstance()) tip->DestroySelf();
}

// ---- the scripts' question: has the server's version moved? ----

void AssetbundleUpdater::CheckClientVersion(CheckCallBack callback) {
    StartRoutine(CheckClientVersionRoutine(std::move(callback)), "AssetbundleUpdater.CheckClientVersion");
}

// The time-out is counted in engine time, so a paused or slow frame loop cannot make it expire
// early. The retry count is never reset: one run of the app gets three failed attempts in all,
// after which each call makes a single attempt.
engine::Routine AssetbundleUpdater::CheckClientVersionRoutine(CheckCallBack callback) {
    RetryBackoff backoff;
    for (;;) {
        engine::net::HttpHandle www = engine::net::HttpClient::Get(URLSetting::SERVER_RESOURCE_URL + BuildUtils::VersionFileName);
        const double start = engine::Time::realtimeSinceStartup;
        // A named wait: a temporary of the co_await holding a capture is destroyed twice by
        // this compiler.
        engine::WaitUntil answeredOrLate{[www, start] {
            return www.IsDone() || engine::Time::realtimeSinceStartup - start >= CHECK_CDN_VERSION_TIME_OUT;
        }};
        co_await answeredOrLate;
        const engine::net::HttpResult* result = www.IsDone() ? www.Result() : nullptr;
        if (!result) www.Cancel();
        if (!result || result->IsNetworkError() || result->IsHttpError()) {
            const int before = _checkVersionRetryCount++;
            if (before < CHECK_CDN_VERSION_MAX_COUNT - 1) {
                co_await engine::WaitForSecondsRealtime{backoff.Next()};
                continue;
            }
            if (callback) callback(false);
            co_return;
        }
        auto lines = UpdateNames::VersionLines(result->body);
        if (callback) callback(lines.size() >= 2 && lines[1] == serverResVersion);
        co_return;
    }
}
