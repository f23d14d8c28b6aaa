// The download passes: at most 5 files at a time, each checked in memory against the server's
// manifest before it replaces the installed copy, the resume file after each good file, and the
// player asked about every failure. Checks and writes run on the installer's threads.
#include "framework/update/AssetbundleUpdater.h"

#include <algorithm>

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "framework/log/Logger.h"
#include "framework/script/GameExUtility.h"
#include "framework/update/UpdateNames.h"
#include "framework/utility/GameUtility.h"
#include "platform/core/StringUtil.h"
#include "platform/crypto/Crc32.h"
#include "platform/net/HttpClient.h"

using AssetBundles::AssetBundleManager;
using AssetBundles::AssetBundleUtility;
using AssetBundles::ResourceWebRequester;

namespace {

void LogDownloadError(const std::string& name, const std::string& url, const std::string& error) {
    Logger::LogError("Error when downloading file : " + name + "\n from url : " + url + "\n err : " + error);
}

// The most bytes a file listed with `kbSize` kilobytes can have (size = bytes / 1024 + 1); 0
// when the size is no number, so that the size check rejects the file instead.
uint64_t MaxBytesOf(const std::string& kbSize) {
    long long kb = 0;
    if (!engine::text::TryParseInt(kbSize, kb) || kb <= 0) return 0;
    return static_cast<uint64_t>(kb) * 1024 - 1;
}

}  // namespace

bool AssetbundleUpdater::CheckAssetBundleError(const std::string& file, size_t bytesSize,
                                               const std::string& remoteKBSize, uint32_t remoteCrc) {
    long long kb = 0;
    if (!engine::text::TryParseInt(remoteKBSize, kb) || static_cast<long long>(bytesSize / 1024 + 1) != kb) return true;
    return engine::crypto::Crc32::Of(file.data(), file.size()) != remoteCrc;
}

std::string AssetbundleUpdater::ResumeFilePath(const std::string& progressName) const {
    return AssetBundleUtility::GetPersistentDataPath(UpdateNames::ResumeFileName(serverResVersion, progressName));
}

// Every line ends in a line feed; a last line without one was cut short by a stop in the
// middle of its append and is not a name.
std::vector<std::string> AssetbundleUpdater::ReadResumeFile(const std::string& progressName) const {
    std::vector<std::string> names;
    const std::string text = GameUtility::SafeReadAllText(ResumeFilePath(progressName));
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        names.push_back(text.substr(start, end - start));
    return names;
}

bool AssetbundleUpdater::WriteDownProgress(const std::string& progressName) {
    if (haveDownFile.empty()) return true;
    if (GameUtility::SafeWriteAllLines(ResumeFilePath(progressName), haveDownFile)) return true;
    // Only the resume is lost: the files stay installed and are fetched again after a crash.
    Logger::LogError("AssetbundleUpdater: the resume file of " + progressName + " could not be written");
    return false;
}

// ---- the passes ----

engine::Routine AssetbundleUpdater::StartUpdate(std::string) {
    passBackoff_.Reset();
    for (;;) {
        downloadingRequest.clear();
        Installer().BeginResume(ResumeFilePath(progressFileName), haveDownFile);
        isDownloading = true;
        hasError = false;
        engine::WaitWhile passRunning{[this] { return isDownloading; }};
        co_await passRunning;
        if (needDownloadList.empty()) break;
        co_await AskRetry();
        co_await engine::WaitForSecondsRealtime{passBackoff_.Next()};
    }
    haveDownFile.clear();
    error_Dic.clear();
    // The resume file goes only once the records it stands for are saved (SaveDownloadedRecords).
}

void AssetbundleUpdater::Update() { DownloadStep(); }

DownloadInstaller& AssetbundleUpdater::Installer() {
    if (!installer_) installer_ = std::make_unique<DownloadInstaller>(MAX_DOWNLOAD_NUM);
    return *installer_;
}

// Finished downloads go to the installer's threads; the frame only moves what they finished.
void AssetbundleUpdater::DownloadStep() {
    if (!isDownloading || isError) return;
    for (size_t i = downloadingRequest.size(); i-- > 0;) {
        auto request = downloadingRequest[i];
        if (!request->IsDone()) continue;
        downloadingRequest.erase(downloadingRequest.begin() + static_cast<std::ptrdiff_t>(i));
        FinishRequest(request);
    }
    TakeInstalled();
    if (!hasError) StartDownloads();
    if (downloadingRequest.empty() && Installer().Pending() == 0 && !isError) isDownloading = false;
}

void AssetbundleUpdater::FinishRequest(const std::shared_ptr<ResourceWebRequester>& request) {
    const std::string name = request->assetbundleName;
    if (request->BodyCutOff()) {
        // Longer than its listed size allows: damaged, however the rest of it would have looked.
        FailFile(name, FailureAction::DamagedFile);
    } else if (auto error = request->error()) {
        LogDownloadError(name, request->URL(), *error);
        FailFile(name, FailureAction::Network);
    } else if (const std::string path = AssetBundleUtility::GetPersistentDataPath(name); path.empty()) {
        Logger::LogError("AssetbundleUpdater: " + name + " could not be written and is downloaded again");
        FailFile(name, FailureAction::Network);
    } else {
        CustomBundleDetails record = hostManifest ? hostManifest->GetAssetBundle(name) : CustomBundleDetails();
        Installer().Install({name, path, request->TakeBytes(), std::move(record)});
    }
    request->Dispose();
}

void AssetbundleUpdater::TakeInstalled() {
    // With no download running the HTTP poll does not wait, so the frame waits here instead, as
    // long as it would have waited for the network (never, unless a loop that spins frames asks).
    const int wait = downloadingRequest.empty() ? engine::net::HttpClient::PollWait() : 0;
    for (auto& result : Installer().TakeResults(wait)) {
        switch (result.outcome) {
            case DownloadInstaller::Outcome::Installed:
                // Only the resume is lost: the file stays installed and is fetched again after a stop.
                if (!result.resumeError.empty())
                    Logger::LogError("AssetbundleUpdater: the resume file of " + progressFileName +
                                     " could not be written: " + result.resumeError);
                AcceptFile(result.name, result.bytes, result.record);
                break;
            case DownloadInstaller::Outcome::Damaged:
                FailFile(result.name, FailureAction::DamagedFile);
                break;
            case DownloadInstaller::Outcome::WriteFailed:
                // A failed write left the old copy whole: the file is simply not installed yet.
                Logger::LogError(result.error);
                Logger::LogError("AssetbundleUpdater: " + result.name + " could not be written and is downloaded again");
                FailFile(result.name, FailureAction::Network);
                break;
        }
    }
}

// The file is on disk and named in the resume file; the rest is bookkeeping.
void AssetbundleUpdater::AcceptFile(const std::string& name, uint64_t bytes, const CustomBundleDetails& record) {
    InstalledManifest().AddResult(name, record);
    manifestDirty_ = true;
    contentChanged_ = true;
    ++downloadedFileCount;
    downloadedByteCount += static_cast<int64_t>(bytes);
    haveDownFile.push_back(name);
    ++finishedDownloadCount;
    const float progress = totalDownloadCount > 0.0f ? static_cast<float>(finishedDownloadCount) / totalDownloadCount : 1.0f;
    const float size = static_cast<float>(downloadSize);
    if (luaDownProcess) luaDownProcess(progress, size);
    if (DownProcess) DownProcess(progress, size);
}

void AssetbundleUpdater::FailFile(const std::string& name, FailureAction action) {
    hasError = true;
    needDownloadList.push_back(name);
    StartRoutine(NetError(name, action), "AssetbundleUpdater.NetError");
}

// Names are taken from the end of the list.
void AssetbundleUpdater::StartDownloads() {
    auto* manager = AssetBundleManager::Instance();
    // Files waiting for their install count against the limit too, so that a slow disk holds
    // back the downloads instead of piling bodies up in memory.
    while (!hasError && downloadingRequest.size() < static_cast<size_t>(MAX_DOWNLOAD_NUM) &&
           Installer().Pending() < 2 * MAX_DOWNLOAD_NUM && !needDownloadList.empty()) {
        const std::string name = needDownloadList.back();
        needDownloadList.pop_back();
        auto request = manager->DownloadAssetBundleAsync(name);
        if (!request) {
            LogDownloadError(name, manager->DownloadUrl() + name, "no download requester");
            FailFile(name, FailureAction::Network);
            return;
        }
        if (std::find(downloadingRequest.begin(), downloadingRequest.end(), request) != downloadingRequest.end()) continue;
        request->maxBytes = MaxBytesOf(hostManifest->GetAssetBundleSize(name));
        downloadingRequest.push_back(request);
    }
}

// The first failure of each name in a run asks the player; a failure while a question is open
// waits for its own turn rather than going unasked.
engine::Routine AssetbundleUpdater::NetError(std::string name, FailureAction action) {
    if (error_Dic.count(name)) co_return;
    error_Dic[name] = 1;
    ++failureDialogs_;
    isError = true;
    if (action == FailureAction::DamagedFile) {
        Logger::LogError("CheckAssetBundleError crc error   " + name);
        auto answer = std::make_shared<int>(-1);
        co_await AskAndWait(crcErrorTipKey, btnExitGameTipKey, {}, {}, -1, answer);
        if (*answer == 0) GameExUtility::QuitGame();
    } else {
        co_await AskAndWait(againTipKey, btnTipKey, {}, {}, 0, nullptr);
    }
    if (--failureDialogs_ == 0) isError = false;
}

// The installed manifest is saved whenever it gained records, and the resume file is deleted
// only once that save has succeeded, so an update stopped at any moment loses no record.
engine::Routine AssetbundleUpdater::SaveDownloadedRecords(std::string progressName) {
    RetryBackoff backoff;
    while (manifestDirty_) {
        if (InstalledManifest().SaveToDiskCahce()) {
            manifestDirty_ = false;
            break;
        }
        co_await AskRetry();
        co_await engine::WaitForSecondsRealtime{backoff.Next()};
    }
    GameUtility::SafeDeleteFile(ResumeFilePath(progressName));
}
