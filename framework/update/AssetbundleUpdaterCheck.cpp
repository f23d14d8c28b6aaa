// The version and manifest check: the installed and the server's versions, what to download,
// the completeness check, and the player's say on space and mobile data.
#include "framework/update/AssetbundleUpdater.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "framework/core/URLSetting.h"
#include "framework/log/Logger.h"
#include "framework/script/GameExUtility.h"
#include "framework/update/ContentSignature.h"
#include "framework/update/UpdateNames.h"
#include "framework/update/UpdateNoticeDialog.h"
#include "framework/utility/BiEvent.h"
#include "framework/utility/GameUtility.h"
#include "platform/core/StringUtil.h"

using AssetBundles::AssetBundleManager;
using AssetBundles::AssetBundleUtility;

namespace {

std::string LineOf(const std::vector<std::string>& lines, size_t index) {
    return index < lines.size() ? engine::text::Trim(lines[index]) : std::string();
}

}  // namespace

AssetBundles::Manifest& AssetbundleUpdater::InstalledManifest() {
    AssetBundles::Manifest* installed = AssetBundleManager::Instance()->curManifest();
    return installed ? *installed : *emptyManifest_;
}

// ---- versions ----

engine::Routine AssetbundleUpdater::ReadLocalVersion() {
    auto* manager = AssetBundleManager::Instance();
    auto request = manager->RequestAssetFileAsync(BuildUtils::VersionFileName, true);
    co_await request;
    const std::string packagedText = request->text().value_or(std::string());
    request->Dispose();
    if (packagedText.empty()) co_return;
    const std::string packaged = LineOf(UpdateNames::FileVersionLines(packagedText), 1);
    const std::string persistent =
        LineOf(UpdateNames::FileVersionLines(GameUtility::SafeReadAllText(resVersionPath)), 1);
    if (persistent.empty()) {
        clientResVersion = packaged;
        co_return;
    }
    if (BuildUtils::CheckIsOldVersion(packaged, persistent)) {
        // The app was upgraded past the downloads. The manager read its manifest from them, so
        // it starts again from the packaged content before anything is compared with it.
        GameUtility::SafeDeleteDir(assetbundleDirPath, true);
        contentWiped_ = true;
        co_await manager->Cleanup();
        co_await manager->Initialize();
    }
    clientResVersion = BuildUtils::CheckIsNewVersion(packaged, persistent) ? persistent : packaged;
}

// The resource version names the resume file, so a server text that is not a version is not
// used at all: the installed content stays, as if the server had nothing newer.
engine::Routine AssetbundleUpdater::ReadServerVersion() {
    URLSetting::APP_DOWNLOAD_URL = appDownloadAddress;
    auto text = std::make_shared<std::string>();
    co_await DownloadSigned(BuildUtils::VersionFileName, "Download :  ", text);
    auto lines = UpdateNames::VersionLines(*text);
    const std::string resVersion = LineOf(lines, 1);
    if (!UpdateNames::IsResourceVersion(resVersion)) {
        Logger::LogError("The content server's " + BuildUtils::VersionFileName + " holds no usable resource version (\"" +
                         resVersion + "\"); the installed content is kept");
        co_return;
    }
    // An old signed version file served again must not take the content back.
    if (BuildUtils::CheckIsOldVersion(clientResVersion, resVersion))
        Logger::LogError("The content server's " + BuildUtils::VersionFileName + " names " + resVersion +
                         ", older than the installed " + clientResVersion + "; it is not installed");
    serverAppVersion = LineOf(lines, 0);
    serverResVersion = resVersion;
    if (lines.size() >= 3) serverbuildVersion = LineOf(lines, 2);
}

// One attempt at a file of the content server: its body into *text, or the error into *error
// (the URL into *url either way).
engine::Routine AssetbundleUpdater::FetchOnce(std::string fileName, bool raw, std::shared_ptr<std::string> text,
                                              std::shared_ptr<std::optional<std::string>> error,
                                              std::shared_ptr<std::string> url) {
    auto* manager = AssetBundleManager::Instance();
    auto request = manager->DownloadAssetFileAsync(fileName);
    *url = request ? request->URL() : manager->DownloadUrl() + fileName;
    *error = std::string("no download requester");
    if (!request) co_return;
    co_await request;
    *error = request->error();
    if (!*error) *text = raw ? request->TakeBytes() : request->text().value_or(std::string());
    request->Dispose();
}

// Fetches a file of the content server into *text. Every failure asks the player, and the next
// attempt follows the answer after a pause that grows while the failures go on.
engine::Routine AssetbundleUpdater::DownloadText(std::string fileName, std::string errorPrefix,
                                                 std::shared_ptr<std::string> text, bool raw) {
    RetryBackoff backoff;
    for (;;) {
        auto error = std::make_shared<std::optional<std::string>>();
        auto url = std::make_shared<std::string>();
        co_await FetchOnce(fileName, raw, text, error, url);
        if (!*error) co_return;
        co_await AskRetry();
        Logger::LogError(errorPrefix + fileName + "\n from url : " + *url + "\n err : " + **error);
        co_await engine::WaitForSecondsRealtime{backoff.Next()};
    }
}

// Fetches a file of the content server and its signature; nothing of a file whose signature is
// missing, malformed or not the content key's reaches the caller. The player may retry or quit.
engine::Routine AssetbundleUpdater::DownloadSigned(std::string fileName, std::string errorPrefix,
                                                   std::shared_ptr<std::string> text) {
    RetryBackoff backoff;
    for (;;) {
        auto body = std::make_shared<std::string>();
        auto signature = std::make_shared<std::string>();
        co_await DownloadText(fileName, errorPrefix, body, true);
        // A signature that cannot be fetched is a missing one: the file is refused as unsigned.
        const std::string sigName = fileName + ContentSignature::SignatureSuffix;
        auto sigError = std::make_shared<std::optional<std::string>>();
        auto sigUrl = std::make_shared<std::string>();
        co_await FetchOnce(sigName, true, signature, sigError, sigUrl);
        std::string why;
        if (*sigError) {
            why = "its signature " + *sigUrl + " could not be fetched (" + **sigError + ")";
        } else {
            // The check hashes the whole file: off the frame loop, like the downloads' checks.
            auto verdict = std::async(std::launch::async, [body, signature, key = ContentSignature::publicKeyPem] {
                return ContentSignature::Check(*body, *signature, key);
            });
            co_await engine::WaitUntil{[&verdict] {
                return verdict.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            }};
            why = verdict.get();
        }
        if (why.empty()) {
            *text = std::move(*body);
            co_return;
        }
        Logger::LogError("Refused " + fileName + " from the content server: " + why + "; nothing of it is used");
        co_await AskRetryOrQuit();
        co_await engine::WaitForSecondsRealtime{backoff.Next()};
    }
}

// A manifest that does not parse is as good as none: the player is asked and it is fetched again.
// So is one with a record that names no SHA-256: a signed manifest holds every file to its hash.
engine::Routine AssetbundleUpdater::LoadHostManifest(std::string fileName) {
    hostManifest = std::make_unique<AssetBundles::Manifest>(fileName);
    RetryBackoff backoff;
    for (;;) {
        auto text = std::make_shared<std::string>();
        co_await DownloadSigned(hostManifest->AssetbundleName(), "Download host manifest :  ", text);
        if (hostManifest->LoadFromAssetbundle(std::move(*text))) {
            // The first such record by name is the one reported, read in place: a copy of
            // every record would cost more than the parse.
            const std::string* unhashed = nullptr;
            for (const auto& [name, record] : hostManifest->assetbundleManifest()->GetResults())
                if (record.m_Sha256.empty() && (!unhashed || name < *unhashed)) unhashed = &name;
            if (!unhashed) co_return;
            Logger::LogError("Refused " + hostManifest->AssetbundleName() + " from the content server: its record of " +
                             *unhashed + " names no SHA-256; nothing of it is used");
            hostManifest = std::make_unique<AssetBundles::Manifest>(fileName);
        }
        co_await AskRetryOrQuit();
        co_await engine::WaitForSecondsRealtime{backoff.Next()};
    }
}

// ---- the bundle update ----

engine::Routine AssetbundleUpdater::CheckGameUpdate(std::string fileName, UpdateResType kind, std::string progressName) {
    progressFileName = progressName;
    if (kind == UpdateResType::Map) GameEx::BiEvent::SendBIEvent("SCENES_UPDATE_START");
    finishedDownloadCount = 0;
    totalDownloadCount = 0.0f;
    co_await CheckIfNeededUpdate(fileName, progressName);
    if (!needDownloadList.empty()) {
        co_await RoomCheck(downloadSize);
        co_await ShowUpdatePrompt(downloadSize);
        if (quitChosen_) co_return;
        co_await StartUpdate(progressName);
    }
    // Also with nothing to download: records taken from the resume file must reach the disk.
    co_await SaveDownloadedRecords(progressName);
    NotifyEnd();
    co_await CheckCompleteness(fileName, progressName);
    if (kind == UpdateResType::Map) GameEx::BiEvent::SendBIEvent("SCENES_UPDATE_END");
}

engine::Routine AssetbundleUpdater::CheckIfNeededUpdate(std::string fileName, std::string progressName) {
    co_await LoadHostManifest(fileName);
    needDownloadList = InstalledManifest().CompareTo(*hostManifest);
    TakeResumeRecords(progressName);
    downloadSize = SizeOf(needDownloadList);
    if (!needDownloadList.empty()) NotifyBegin();
    totalDownloadCount = static_cast<float>(needDownloadList.size());
}

// Names in the resume file were verified and written by an interrupted run; those still wanted
// and still on disk are taken as installed.
void AssetbundleUpdater::TakeResumeRecords(const std::string& progressName) {
    haveDownFile.clear();
    for (const std::string& line : ReadResumeFile(progressName)) {
        const std::string name = engine::text::Trim(line);
        if (name.empty() || hostManifest->GetAssetBundle(name).m_FileName.empty()) continue;
        auto it = std::find(needDownloadList.begin(), needDownloadList.end(), name);
        if (it != needDownloadList.end()) {
            if (!AssetBundleUtility::CheckPersistentFileExsits(name)) continue;
            needDownloadList.erase(it);
            InstalledManifest().AddResult(name, hostManifest->GetAssetBundle(name));
            manifestDirty_ = true;
            contentChanged_ = true;
        }
        if (std::find(haveDownFile.begin(), haveDownFile.end(), name) == haveDownFile.end()) haveDownFile.push_back(name);
    }
}

int64_t AssetbundleUpdater::SizeOf(const std::vector<std::string>& names) const {
    int64_t total = 0;
    for (const auto& name : names) {
        long long kb = 0;
        if (engine::text::TryParseInt(hostManifest->GetAssetBundleSize(name), kb) && kb > 0) total += kb;
    }
    return total;
}

// ---- the completeness check ----

// The packaged manifest, the installed bundles it lacks, and which of those are on disk.
struct AssetbundleUpdater::PackagedSide {
    AssetBundles::Manifest packaged{BuildUtils::LocalManifestBundleName};
    std::vector<std::string> lacking;
    std::vector<char> present;  // present[i]: lacking[i] is a file of the persistent folder
};

// None of it depends on the server's manifest, so it is read while that downloads, and the
// files (thousands of them in a large content set) are looked up off the frame loop.
engine::Routine AssetbundleUpdater::ReadPackagedSide(std::shared_ptr<PackagedSide> side) {
    auto request = AssetBundleManager::Instance()->RequestAssetFileAsync(
        BuildUtils::LocalManifestBundleName + BuildUtils::ManifestSuffix, true);
    co_await request;
    side->packaged.LoadFromAssetbundle(request->text().value_or(std::string()));
    request->Dispose();
    side->lacking = side->packaged.CheckCompareTo(InstalledManifest());
    std::vector<std::string> paths;
    paths.reserve(side->lacking.size());
    for (const auto& name : side->lacking) paths.push_back(AssetBundleUtility::GetPersistentDataPath(name));
    auto lookup = std::async(std::launch::async, [paths = std::move(paths)] {
        std::vector<char> present(paths.size());
        for (size_t i = 0; i < paths.size(); ++i) present[i] = AssetBundleUtility::IsRegularFile(paths[i]);
        return present;
    });
    co_await engine::WaitUntil{[&lookup] { return lookup.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }};
    side->present = lookup.get();
}

engine::Routine AssetbundleUpdater::CheckCompleteness(std::string fileName, std::string progressName) {
    isUpdateProcess = true;
    progressFileName = progressName;
    auto side = std::make_shared<PackagedSide>();
    engine::RoutineHandle packagedRead = StartRoutine(ReadPackagedSide(side), "AssetbundleUpdater.ReadPackagedSide");
    if (!hostManifest || hostManifest->AssetName() != fileName || !hostManifest->assetbundleManifest())
        co_await LoadHostManifest(fileName);
    co_await packagedRead;
    const AssetBundles::Manifest& packaged = side->packaged;
    needCheckList = std::move(side->lacking);

    downloadSize = 0;
    finishedDownloadCount = 0;
    totalDownloadCount = 0.0f;
    // Looked up in place: a record copied per bundle would cost more than its stat.
    for (size_t i = 0; i < needCheckList.size(); ++i) {
        const std::string& name = needCheckList[i];
        const CustomBundleDetails* record = hostManifest->Find(name);
        if (!record || record->m_FileName.empty()) continue;
        // (Looked up here when the read was stopped before its lookup ended.)
        const bool present =
            i < side->present.size() ? side->present[i] != 0 : AssetBundleUtility::CheckPersistentFileExsits(name);
        if (present) continue;
        if (std::find(needDownloadList.begin(), needDownloadList.end(), name) == needDownloadList.end())
            needDownloadList.push_back(name);
    }
    // A bundle of code that the installed content changed and that is missing was removed when
    // it no longer matched its record; until it is downloaded again its packaged copy runs.
    for (const auto& name : AssetBundleManager::CodeBundleNames()) {
        if (!InstalledManifest().Find(name) || AssetBundleUtility::CheckPersistentFileExsits(name)) continue;
        const CustomBundleDetails own = packaged.GetAssetBundle(name);
        const CustomBundleDetails installed = InstalledManifest().GetAssetBundle(name);
        if (own.m_FileName.empty() || (own.m_Crc == installed.m_Crc && own.m_Hash == installed.m_Hash)) continue;
        if (hostManifest->GetAssetBundle(name).m_FileName.empty()) continue;
        if (std::find(needDownloadList.begin(), needDownloadList.end(), name) == needDownloadList.end())
            needDownloadList.push_back(name);
    }
    if (!needDownloadList.empty()) {
        downloadSize = SizeOf(needDownloadList);
        NotifyBegin();
    }
    totalDownloadCount = static_cast<float>(needDownloadList.size());
    if (needDownloadList.empty()) {
        isUpdateProcess = false;
        DropNativeCallbacks();
        co_return;
    }
    co_await RoomCheck(downloadSize);
    co_await ShowUpdatePrompt(downloadSize);
    if (quitChosen_) co_return;
    co_await StartUpdate(progressName);
    co_await SaveDownloadedRecords(progressName);
    NotifyEnd();
    isUpdateProcess = false;
    DropNativeCallbacks();
}

// ---- the player's say ----

engine::Routine AssetbundleUpdater::RoomCheck(int64_t size) {
    RetryBackoff backoff;
    for (;;) {
        const int64_t free = freeSpaceProvider ? freeSpaceProvider() : GameUtility::FreeSpace();
        if (free >= size) co_return;
        co_await AskAndWait(notRoomTipKey, btnRoomTipKey, {}, KBSizeToString(static_cast<float>(size)), 0, nullptr);
        co_await engine::WaitForSecondsRealtime{backoff.Next()};
    }
}

bool AssetbundleUpdater::UpdatePromptApplies(int64_t size) const {
    return size > 0 && !GameUtility::IsWifi() && size >= UPDATE_SIZE_LIMIT;
}

engine::Routine AssetbundleUpdater::ShowUpdatePrompt(int64_t size) {
    if (!UpdatePromptApplies(size)) co_return;
    auto answer = std::make_shared<int>(-1);
    co_await AskAndWait(wifiTipKey, btnExitGameTipKey, btnUpdateTipKey, KBSizeToString(static_cast<float>(size)), 1,
                        answer);
    if (*answer != 0) co_return;
    quitChosen_ = true;
    isUpdateProcess = false;
    GameExUtility::QuitGame();
}

engine::Routine AssetbundleUpdater::AskRetry() { co_await AskAndWait(againTipKey, btnTipKey, {}, {}, 0, nullptr); }

engine::Routine AssetbundleUpdater::AskRetryOrQuit() {
    auto answer = std::make_shared<int>(-1);
    co_await AskAndWait(againTipKey, btnTipKey, btnExitGameTipKey, {}, 0, answer);
    if (*answer == 1) GameExUtility::QuitGame();
}

engine::Routine AssetbundleUpdater::AskAndWait(std::string content, std::string button0, std::string button1,
                                               std::string arg, int fallback, std::shared_ptr<int> answer) {
    UpdateNoticeDialog::Question q;
    q.title = titleTipKey;
    q.content = std::move(content);
    q.buttons.push_back(std::move(button0));
    if (!button1.empty()) q.buttons.push_back(std::move(button1));
    if (!arg.empty()) q.args.push_back(std::move(arg));
    q.fallback = fallback;
    co_await UpdateNoticeDialog::Ask(std::move(q), std::move(answer));
}

// ---- callbacks ----

void AssetbundleUpdater::NotifyBegin() {
    const float size = static_cast<float>(downloadSize);
    if (BeginUpdate) BeginUpdate(size);
    if (luaUpdateBegin) luaUpdateBegin(size);
}

void AssetbundleUpdater::NotifyEnd() {
    if (luaUpdateEnd) luaUpdateEnd();
    if (UpdateEnd) UpdateEnd();
}

void AssetbundleUpdater::DropNativeCallbacks() {
    BeginUpdate = nullptr;
    UpdateEnd = nullptr;
    DownProcess = nullptr;
}
