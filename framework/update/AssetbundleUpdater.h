#pragma once
// Keeps the device's content equal to the content server's. At every start it compares the
// installed resource version with the server's "version.bytes"; when the server is newer it
// fetches the server's manifest, downloads what is new or changed (at most 5 files at a time,
// each checked for size and CRC-32 in memory before it replaces the installed copy), records the
// new version, restarts the asset-bundle manager and the Lua host on the new content, warms up
// the shaders, applies the code patch and starts the game. The scripts run the same download for
// one map (CheckMapUpdate) and ask whether the server's version has moved (CheckClientVersion).
// Every question to the player goes through the notice dialog.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/assets/Manifest.h"
#include "framework/assets/ResourceWebRequester.h"
#include "framework/core/ComponentSingleton.h"
#include "framework/update/DownloadInstaller.h"
#include "framework/update/RetryBackoff.h"
#include "platform/assets/Asset.h"
#include "platform/lua/LuaCallback.h"

namespace lua {
class LuaEnv;
}

using LuaMapUpdateBegin = lua::LuaCallback<void(float size)>;
using LuaMapUpdateProcessCall = lua::LuaCallback<void(float progress, float size)>;
using LuaMapUpdateCallBack = lua::LuaCallback<void()>;

class AssetbundleUpdater : public ComponentSingleton<AssetbundleUpdater> {
public:
    using BeginCallBack = std::function<void(float)>;
    using EndCallBack = std::function<void()>;
    using DownProcessCallBack = std::function<void(float, float)>;
    using CheckCallBack = std::function<void(bool)>;

    enum class UpdateResType { Map = 16, Others = 17 };

    static constexpr int MAX_DOWNLOAD_NUM = 5;
    static constexpr int64_t UPDATE_SIZE_LIMIT = 0;
    static constexpr int sortingOrderValue = 8000;
    static constexpr int CHECK_CDN_VERSION_MAX_COUNT = 3;
    static constexpr float CHECK_CDN_VERSION_TIME_OUT = 30.0f;
    static constexpr int ERROR_COUNT = 3;
    static inline const std::string noticeTipPrefabPath = "UI/Prefabs/View/UIGameSystemTip.prefab";
    // The app-store page of the build; nothing in the client reads it.
    static inline const std::string appDownloadAddress = "https://apps.larkmoor.example/download";

    static inline const std::string titleTipKey = "Dic_Login_Name_01";
    static inline const std::string againTipKey = "Dic_UI_UIGameSystemTip_01";
    static inline const std::string wifiTipKey = "Dic_UI_UIGameSystemTip_02";
    static inline const std::string exitWifiTipKey = "Dic_UI_UIGameSystemTip_03";
    static inline const std::string btnTipKey = "Dic_UI_UIGameSystemTip_04";
    static inline const std::string btnCancleTipKey = "Dic_UI_UIGameSystemTip_05";
    static inline const std::string btnRoomTipKey = "Dic_UI_UIGameSystemTip_06";
    static inline const std::string btnExitGameTipKey = "Dic_UI_UIGameSystemTip_07";
    static inline const std::string btnUpdateTipKey = "Dic_UI_UIGameSystemTip_08";
    static inline const std::string btnDownTipKey = "Dic_UI_UIGameSystemTip_09";
    static inline const std::string downTipKey = "Dic_UI_UIGameSystemTip_10";
    static inline const std::string notRoomTipKey = "Dic_UI_UIGameSystemTip_11";
    static inline const std::string crcErrorTipKey = "Dic_UI_UIGameSystemTip_12";

    // Where InitLuaCallbacks and the code patch find the Lua host's current environment; the
    // host points it at its own. Unset (or giving null), the Lua callbacks stay unbound and no
    // patch is applied.
    static inline std::function<lua::LuaEnv*()> luaEnvProvider;
    // The free storage in kilobytes; unset, the platform's answer (GameUtility::FreeSpace).
    static inline std::function<int64_t()> freeSpaceProvider;

    // ---- the scripts' and the start-up's calls ----
    // Adds the three callbacks to BeginUpdate, UpdateEnd and DownProcess and starts the check.
    void StartCheckUpdate(BeginCallBack beginCallBack, EndCallBack endCallBack, DownProcessCallBack downProcess);
    // Downloads what changed of one map ("<mapName>update.json"); the game is not restarted.
    void CheckMapUpdate(const std::string& mapName);
    // Whether the server's resource version still equals serverResVersion; a network failure
    // answers false.
    void CheckClientVersion(CheckCallBack callback);
    void CloseFristLoading();
    // Creates a dialog from its template under the UI root. Without a UI layer the copy stays at
    // the scene root (logged); null when the asset is not an object template.
    engine::SceneObject* InstantiateSceneObject(const engine::AssetPtr& templateAsset, bool isLoading);
    // 1024 KB and above: megabytes with one decimal and "M"; below: shortest decimal and "K".
    static std::string KBSizeToString(float kbSize);
    // Binds "MapUpdateBegin", "MapUpdateProcessCall" and "MapUpdateCallBack" of the Lua host.
    void InitLuaCallbacks();

    // ---- state the scripts and the start-up read ----
    std::string resVersionPath;
    std::string assetbundleDirPath;
    std::string clientAppVersion, serverAppVersion;
    std::string clientResVersion, serverResVersion;
    std::string clientbuildVersion, serverbuildVersion;
    bool needUpdateGame = false;
    bool isUpdateProcess = false;
    int sortingOrder = 0;

    std::unique_ptr<AssetBundles::Manifest> hostManifest;
    std::vector<std::string> needDownloadList;
    std::vector<std::string> needCheckList;
    std::vector<std::string> haveDownFile;
    int64_t downloadSize = 0;
    float totalDownloadCount = 0.0f;
    int finishedDownloadCount = 0;

    // Download-pump state.
    bool isDownloading = false;
    bool hasError = false;
    bool isError = false;
    std::vector<std::shared_ptr<AssetBundles::ResourceWebRequester>> downloadingRequest;
    std::unordered_map<std::string, int> error_Dic;
    std::string progressFileName;
    int _checkVersionRetryCount = 0;

    BeginCallBack BeginUpdate;
    EndCallBack UpdateEnd;
    DownProcessCallBack DownProcess;
    LuaMapUpdateBegin luaUpdateBegin;
    LuaMapUpdateCallBack luaUpdateEnd;
    LuaMapUpdateProcessCall luaDownProcess;
    // The environment the Lua callbacks were read from. Not owned, never called through.
    lua::LuaEnv* luaenv = nullptr;

    // What the last warm-up prepared ("shader|pass|keywords", one per variant).
    std::vector<std::string> warmedShaderVariants;
    // What the last code patch replaced ("Class:Method", "Class.Static").
    std::vector<std::string> patchedFunctions;
    // Bundles written in this run of the app, and their bytes.
    int downloadedFileCount = 0;
    int64_t downloadedByteCount = 0;
    // The installed resource version that the last finished start-up update replaced; empty
    // while none finished in this run.
    std::string updatedFromResVersion;

    // ---- engine hooks ----
    void Init() override;
    void Start() override;
    // The download step of the running pass.
    void Update() override;
    void Dispose() override;

    // ---- steps (public so that the routines can be driven and read one by one) ----
    // True when the body does not match the server's record (size in KB, CRC-32).
    static bool CheckAssetBundleError(const std::string& file, size_t bytesSize, const std::string& remoteKBSize,
                                      uint32_t remoteCrc);
    // Rewrites the resume file with haveDownFile; false (logged) when it could not be written.
    bool WriteDownProgress(const std::string& progressName);

private:
    enum class FailureAction { Network, DamagedFile };

    // The start-up check, the map check and their parts, in the order they run.
    engine::Routine StartUpCheck();
    engine::Routine MapCheck(std::string mapName);
    engine::Routine InitNoticeTipPrefab(bool isLoading);
    void DestroyNoticeTip();
    engine::Routine ReadLocalVersion();
    engine::Routine ReadServerVersion();
    engine::Routine FetchOnce(std::string fileName, bool raw, std::shared_ptr<std::string> text,
                              std::shared_ptr<std::optional<std::string>> error, std::shared_ptr<std::string> url);
    // `raw`: the body's bytes as they came, not its text.
    engine::Routine DownloadText(std::string fileName, std::string errorPrefix, std::shared_ptr<std::string> text,
                                 bool raw = false);
    engine::Routine DownloadSigned(std::string fileName, std::string errorPrefix, std::shared_ptr<std::string> text);
    engine::Routine LoadHostManifest(std::string fileName);
    engine::Routine CheckGameUpdate(std::string fileName, UpdateResType kind, std::string progressName);
    engine::Routine CheckIfNeededUpdate(std::string fileName, std::string progressName);
    engine::Routine CheckCompleteness(std::string fileName, std::string progressName);
    // What the completeness check needs of the packaged content (see the definition).
    struct PackagedSide;
    engine::Routine ReadPackagedSide(std::shared_ptr<PackagedSide> side);
    engine::Routine RoomCheck(int64_t size);
    engine::Routine ShowUpdatePrompt(int64_t size);
    bool UpdatePromptApplies(int64_t size) const;
    engine::Routine AskRetry();
    engine::Routine AskRetryOrQuit();
    // One or two buttons (an empty second key: one), one format argument (empty: none).
    engine::Routine AskAndWait(std::string content, std::string button0, std::string button1, std::string arg,
                               int fallback, std::shared_ptr<int> answer);
    void TakeResumeRecords(const std::string& progressName);
    int64_t SizeOf(const std::vector<std::string>& names) const;
    void NotifyBegin();
    void NotifyEnd();
    void DropNativeCallbacks();

    // The download passes and what follows them.
    // The resume file is named by progressFileName.
    engine::Routine StartUpdate(std::string progressName);
    void DownloadStep();
    DownloadInstaller& Installer();
    void FinishRequest(const std::shared_ptr<AssetBundles::ResourceWebRequester>& request);
    void TakeInstalled();
    void AcceptFile(const std::string& name, uint64_t bytes, const CustomBundleDetails& record);
    void FailFile(const std::string& name, FailureAction action);
    void StartDownloads();
    engine::Routine NetError(std::string name, FailureAction action);
    engine::Routine SaveDownloadedRecords(std::string progressName);
    std::string ResumeFilePath(const std::string& progressName) const;
    std::vector<std::string> ReadResumeFile(const std::string& progressName) const;

    // The end of a start-up check.
    engine::Routine UpdateFinish();
    engine::Routine WriteVersionFile();
    engine::Routine RestartOnNewContent();
    engine::Routine StartGame();
    engine::Routine WarmUp();
    void ApplyCodePatch();

    void SetPaths();
    void RemoveStaleTemporaries();
    AssetBundles::Manifest& InstalledManifest();
    engine::Routine CheckClientVersionRoutine(CheckCallBack callback);

    RetryBackoff passBackoff_;
    // Set when the installed manifest gained records not yet saved.
    bool manifestDirty_ = false;
    // The persistent content was wiped while the manager may hold parts of it.
    bool contentWiped_ = false;
    // Content was installed for the new version (downloaded now or in an interrupted run).
    bool contentChanged_ = false;
    // The player chose to quit rather than download.
    bool quitChosen_ = false;
    // Questions of failures that are on screen or waiting for their turn.
    int failureDialogs_ = 0;
    // Stand-in for an installed manifest while the asset-bundle manager has none.
    std::unique_ptr<AssetBundles::Manifest> emptyManifest_;
    // Checks and writes downloaded files off the frame loop; made on first use.
    std::unique_ptr<DownloadInstaller> installer_;
};
