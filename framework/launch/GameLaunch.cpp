/*
 * Runs the start-up as one routine: after Awake has registered types and resolvers, StartUp awaits
 * the version check, the bundle manager, the script bundle, the fonts and the two launch dialogs
 * in turn. It then goes straight to the update check or through the SDK, which answers by
 * callbacks. Accepted parameters set the content address and start the update check. A network
 * error, or parameters that are missing or refused, go to OfferSdkRetry, which leads back to
 * InitialMergeSdk.
 */
#include "framework/launch/GameLaunch.h"

#include "framework/launch/ClientComponentTypes.h"

#include <nlohmann/json.hpp>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/TemplateAssetResolvers.h"
#include "framework/core/URLSetting.h"
#include "framework/launch/UIGameTips.h"
#include "framework/launch/UILaunch.h"
#include "framework/log/Logger.h"
#include "framework/log/LoggerHelper.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/screen/AdaptaterManager.h"
#include "framework/script/GameExUtility.h"
#include "framework/update/AssetbundleUpdater.h"
#include "framework/update/ContentSignature.h"
#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"
#include "services/sdk/MergeSdkBridge.h"
#include "services/sdk/MergeSdkCode.h"
#include "services/sdk/MergeSdkConfig.h"
#include "services/sdk/SdkSceneObject.h"
#include "ui/localisation/LanaguageTextData.h"
#include "ui/localisation/TextFontLoadManager.h"

using AssetBundles::AssetBundleManager;
namespace Debug = engine::Debug;

namespace {

// Names both the packaged file and the downloaded copy, which CheckInstalledVersion compares.
const char* const kVersionFile = "version.bytes";

// Line 3 of a version file as a build number. A line that is not a decimal integer reads as 0
// (and is logged) rather than ending the start-up.
long long BuildNumberOf(const std::vector<std::string>& lines, const std::string& which) {
    // The build number is at index 2, so a shorter file gives 0 without a log line. The text
    // "1.2.0\n5\n310" gives 310, while "1.2.0" alone gives 0.
    if (lines.size() < 3) return 0;
    long long n = 0;
    if (engine::text::TryParseInt(lines[2], n)) return n;
    Logger::LogWarning("version.bytes (" + which + "): build number \"" + engine::text::Trim(lines[2]) +
                       "\" is not a decimal integer, read as 0");
    return 0;
}

}  // namespace

void GameLaunch::Awake() {
    // The flag is static and outlives this component, so it is set back whenever a new GameLaunch
    // awakes in the same process.
    IsHadFirstLogin = false;
    // The launch screen and the dialogs are object templates naming these types.
    RegisterClientComponentTypes();
    InstallTemplateAssetResolvers();
}

void GameLaunch::Start() {
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
    StartRoutine(StartUp(), "GameLaunch.StartUp");
}

// Each co_await finishes before the next step begins, and state_ is set ahead of its step, so it
// tells where a stalled start-up stands.
engine::Routine GameLaunch::StartUp() {
    state_ = 0;
    LoggerHelper::Instance()->Startup();
    ContentSignature::WarnIfDevelopmentKey();
    AssetbundleUpdater::Instance()->Startup();
    AdaptaterManager::Instance()->Startup();
    // Comes before the bundle manager's Initialize because it may delete the downloaded content;
    // stale files are then gone when the manager starts.
    co_await CheckInstalledVersion();

    state_ = 1;
    co_await AssetBundleManager::Instance()->Initialize();

    state_ = 2;
    LuaScriptManager::Instance()->Startup();
    const std::string luaBundle = LuaScriptManager::Instance()->AssetbundleName;
    AssetBundleManager::Instance()->SetAssetBundleResident(luaBundle, true);
    auto bundleLoader = AssetBundleManager::Instance()->LoadAssetBundleAsync(luaBundle);
    co_await bundleLoader;

    state_ = 3;
    bundleLoader->Dispose();
    // From here on the script bundle is loaded, which the script manager's own initialisation
    // waits for.
    LuaScriptManager::Instance()->OnInit();
    AssetBundleManager::Instance()->InitLuaCallbacks();
    // Has to precede InitUIPrefabs, as UILaunch's set-up already translates its loading text.
    LanaguageTextData::instance()->OnInit();
    Sdk::CorvoQv::SdkSceneObject::Instance()->OnInit();
    AdaptaterManager::Instance()->InitAdaptater();
    co_await TextFontLoadManager::Instance()->ProLoadFonts();

    state_ = 4;
    // Both dialogs are set up before state 5, because the update check writes to UILaunch and a
    // failed SDK initialisation asks UIGameTips for its retry prompt.
    co_await InitUIPrefabs();

    state_ = 5;
    if (MergeSdkBridge::IsMergeSdk) InitialMergeSdk();
    else StartCheckUpdate();
    // The SDK and the update check are only started above, not awaited, so 6 does not mean that
    // the update has finished.
    state_ = 6;
}

engine::Routine GameLaunch::CheckInstalledVersion() {
    auto request = AssetBundleManager::Instance()->RequestAssetFileAsync(kVersionFile, true);
    co_await request;
    // Without a packaged version file there is nothing to compare with: the downloaded content and
    // the updater's version fields are left untouched.
    if (!request->text()) {
        request->Dispose();
        co_return;
    }
    auto packagedLines = engine::text::Split(*request->text(), '\n');
    std::string appVersion = packagedLines[0];
    long long packagedBuild = BuildNumberOf(packagedLines, "packaged");
    request->Dispose();

    const std::string downloadedDir = engine::Application::persistentDataPath + "/AssetBundles";
    std::string downloaded = GameUtility::SafeReadAllText(downloadedDir + "/" + kVersionFile);
    auto downloadedLines = engine::text::Split(downloaded, '\n');
    // With fewer than three lines there is no downloaded build number, and the directory is kept.
    if (downloadedLines.size() >= 3) {
        // A 0 marks an unreadable number and does not count as older. With a packaged build of
        // 310, a downloaded 305 is deleted, while 310, 312 and 0 are kept.
        long long downloadedBuild = BuildNumberOf(downloadedLines, "downloaded");
        // Content downloaded for an older build of the app is stale after an upgrade.
        if (downloadedBuild != 0 && downloadedBuild < packagedBuild) GameUtility::SafeDeleteDir(downloadedDir, true);
    }

    auto* updater = AssetbundleUpdater::Instance();
    updater->clientAppVersion = appVersion;
    // Written from the parsed number, so an unreadable build line reaches the updater as "0" and
    // not as its raw text.
    updater->clientbuildVersion = std::to_string(packagedBuild);
}

// The two loads do not depend on each other: a launch template that fails to load is logged and
// the tip is still tried. Without the tip, OfferSdkRetry falls back to timed retries.
engine::Routine GameLaunch::InitUIPrefabs() {
    auto launchLoader = AssetBundleManager::Instance()->LoadAssetAsync(launchPrefabPath, engine::AssetType::ObjectTemplate);
    co_await launchLoader;
    // Taken out before the loader is disposed. The member keeps hold of the launch template after
    // this routine, while the tip's template is held by a local only.
    launchPrefab_ = launchLoader->asset;
    launchLoader->Dispose();
    if (!launchPrefab_) {
        Logger::LogError("LoadAssetAsync launchPrefab err : " + launchPrefabPath);
    } else {
        engine::SceneObject* launch = AssetbundleUpdater::Instance()->InstantiateSceneObject(launchPrefab_, false);
        UILaunch::Instance()->SetUISceneObject(launch);
    }

    auto tipsLoader = AssetBundleManager::Instance()->LoadAssetAsync(gameTipsPrefabPath, engine::AssetType::ObjectTemplate);
    co_await tipsLoader;
    engine::AssetPtr tipsPrefab = tipsLoader->asset;
    tipsLoader->Dispose();
    if (!tipsPrefab) {
        Logger::LogError("InitGameTipsPrefab launchPrefab err : " + gameTipsPrefabPath);
    } else {
        engine::SceneObject* tips = AssetbundleUpdater::Instance()->InstantiateSceneObject(tipsPrefab, false);
        UIGameTips::Instance()->SetUISceneObject(tips);
    }
}

namespace {

const char* const kParamFailed = "初始化获取参数失败";

// Runs one SDK answer; whatever it throws is logged here and never reaches the SDK's dispatcher.
template <typename F>
void GuardSdkAnswer(const char* what, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        Debug::LogError(MergeSdkBridge::LOG_TAG + " " + what + " failed: " + e.what());
    } catch (...) {
        Debug::LogError(MergeSdkBridge::LOG_TAG + " " + what + " failed with an unknown exception");
    }
}

}  // namespace

// Can run several times in one start-up: the retry button and RetryMergeSdkAfter both come back
// here, and each run hands the SDK a new pair of callbacks.
void GameLaunch::InitialMergeSdk() {
    // The SDK may answer after this component is gone, so the callbacks hold a Ref and test it on
    // each answer instead of capturing this.
    engine::Ref<GameLaunch> self(this);
    MergeSdkBridge::InitialSdk(
        [self](int code, const std::string& msg) {
            GuardSdkAnswer("init callback", [&] {
                GameLaunch* me = self.get();
                if (!me) return;
                if (code == MergeSdkCode::CODE_NET_WORK_ERROR) {
                    Debug::Log(MergeSdkBridge::LOG_TAG + " 初始化失败,未联网:" + msg);
                    me->OnInitialNetError(msg);
                } else if (code == MergeSdkCode::CODE_INITIAL_SUCCESS) {
                    // Only logged, because the update check needs the start parameters, and those
                    // come with the second callback.
                    Debug::Log(MergeSdkBridge::LOG_TAG + " 初始化成功:" + msg);
                }
            });
        },
        [self](bool ok, const std::string& msg) {
            GuardSdkAnswer("get-parameter callback", [&] {
                GameLaunch* me = self.get();
                if (!me) return;
                if (ok) {
                    Debug::Log(MergeSdkBridge::LOG_TAG + " 初始化后 获取参数成功:" + msg);
                    me->OnInitialSuccess(msg);
                } else {
                    Debug::Log(MergeSdkBridge::LOG_TAG + " 初始化后 获取参数失败:" + msg);
                    me->OnInitialGetParamFailed(msg);
                }
            });
        });
}

// Without its start parameters the client cannot reach the content server: waiting would
// leave the player on the launch screen for good, so the initialisation is offered again.
void GameLaunch::OnInitialGetParamFailed(const std::string&) {
    Debug::Log(kParamFailed);
    OfferSdkRetry();
}

void GameLaunch::OnInitialNetError(const std::string&) { OfferSdkRetry(); }

void GameLaunch::OfferSdkRetry() {
    auto* tips = UIGameTips::Instance();
    // Show does no more than log when the dialog is not set up, which would leave the player with
    // no way on; hence the test first.
    if (!tips->CanShow()) {
        // The log line cuts the pause to whole seconds, so 2.5 appears as 2, but the routine waits
        // for the full value.
        const float pause = sdkRetryBackoff_.Next();
        Debug::LogError(MergeSdkBridge::LOG_TAG + " no tip dialog to offer a retry with; initialising the SDK again in " +
                         std::to_string(static_cast<int>(pause)) + " s");
        StartRoutine(RetryMergeSdkAfter(pause), "GameLaunch.RetryMergeSdk");
        return;
    }
    engine::Ref<GameLaunch> self(this);
    tips->Show(
        "提示", "请检查网络连接状态", "重试", "退出",
        [self] {
            Debug::Log(MergeSdkBridge::LOG_TAG + "  重新初始化");
            // Hidden before the new initialisation: if that fails at once it opens the dialog
            // again, and a later Hide would close the new prompt.
            UIGameTips::Instance()->Hide();
            if (GameLaunch* me = self.get()) me->InitialMergeSdk();
        },
        [] { GameExUtility::QuitGame(); });
}

engine::Routine GameLaunch::RetryMergeSdkAfter(float seconds) {
    // Unscaled: a game paused with time scale 0 must still retry.
    co_await engine::WaitForSecondsRealtime{seconds};
    Debug::Log(MergeSdkBridge::LOG_TAG + "  重新初始化");
    InitialMergeSdk();
}

// The parameters are JSON within JSON: "server" is a text that itself parses to an object holding
// "cdnUrl". serverList receives that inner text unchanged, and the return value is the address.
std::string GameLaunch::ContentServerOf(const std::string& msg, std::string& serverList) {
    // With exceptions switched off, parse returns a discarded value for malformed text, so the
    // failure can be thrown with a message of its own.
    nlohmann::json outer = nlohmann::json::parse(msg, nullptr, false);
    if (outer.is_discarded() || !outer.is_object()) throw std::runtime_error("the start parameters are not a JSON object");
    auto server = outer.find("server");
    if (server == outer.end() || !server->is_string())
        throw std::runtime_error("the start parameters have no \"server\" text");
    // Written before the inner text is checked, so it may be filled even when this throws; a
    // caller should use it only after a normal return.
    serverList = server->get<std::string>();
    nlohmann::json inner = nlohmann::json::parse(serverList, nullptr, false);
    if (inner.is_discarded() || !inner.is_object()) throw std::runtime_error("\"server\" is not a JSON object text");
    auto cdn = inner.find("cdnUrl");
    if (cdn == inner.end() || !cdn->is_string()) throw std::runtime_error("\"server\" has no \"cdnUrl\" text");
    std::string address = cdn->get<std::string>();
    // Done before the check, so the address that is judged is exactly the one returned. An address
    // ending in "/res" becomes "/res/"; one that already ends in a slash is unchanged.
    if (!engine::text::EndsWith(address, "/")) address += "/";
    std::string why;
    if (!URLSetting::IsAcceptableContentServer(address, why))
        throw std::runtime_error("refused content server address \"" + address + "\": " + why);
    return address;
}

// Parameters that are not what the SDK promises, or an address the client will not fetch
// content from, are logged and lead to the retry dialog rather than leaving the player on the
// launch screen.
void GameLaunch::OnInitialSuccess(const std::string& msg) {
    // Locals until everything has been checked: a refused answer leaves the shared settings below
    // as they were.
    std::string server;
    std::string cdn;
    try {
        cdn = ContentServerOf(msg, server);
    } catch (const std::exception& e) {
        Debug::LogError(MergeSdkBridge::LOG_TAG + " OnInitialSuccess: " + e.what());
        OfferSdkRetry();
        return;
    }
    // Reset only by accepted parameters, so an SDK that starts up but delivers unusable ones does
    // not shorten the next pause.
    sdkRetryBackoff_.Reset();
    MergeSdkConfig::CDN_URL = cdn;
    MergeSdkConfig::SERVER_LIST_JSON_STR = server;
    // Set ahead of StartCheckUpdate, so that the update starts with the accepted address in place.
    URLSetting::SERVER_RESOURCE_URL = MergeSdkConfig::CDN_URL;
    Debug::Log(MergeSdkBridge::LOG_TAG + ": OnInitialSuccess \n cdn:" + MergeSdkConfig::CDN_URL + "  \n ServerList" + server);
    StartCheckUpdate();
}

// Called by StartUp when the merge SDK is not in use, otherwise by OnInitialSuccess. The content
// root shown here was hidden by UILaunch's set-up.
void GameLaunch::StartCheckUpdate() {
    UILaunch::Instance()->SetContentRootVisible(true);
    // The callbacks capture nothing and fetch the UILaunch instance on each call, so they do not
    // depend on this component still existing.
    AssetbundleUpdater::Instance()->StartCheckUpdate(
        [](float size) { UILaunch::Instance()->OnUpdateBegin(size); },
        [] { UILaunch::Instance()->OnUpdateEnd(); },
        [](float progress, float size) { UILaunch::Instance()->OnUpdateProgress(progress, size); });
}
