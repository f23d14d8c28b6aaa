#include "framework/update/DownloadInstaller.h"

#include <chrono>
#include <filesystem>

#include "framework/update/AssetbundleUpdater.h"
#include "platform/core/StringUtil.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/core/ThreadPool.h"
#include "platform/io/File.h"

namespace fs = std::filesystem;
using engine::io::File;

namespace {

// As the safe byte writer does: the folder made when missing, a read-only old copy made
// writable, then the atomic replace; the failure as the writer's own log line.
std::string WriteInstalled(const std::string& path, const std::string& body) {
    try {
        fs::path target(path);
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        std::error_code ec;
        if (fs::is_regular_file(fs::symlink_status(target, ec)))
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        File::WriteAtomic(path, body.data(), body.size());
        return {};
    } catch (const std::exception& e) {
        return engine::text::Format("SafeWriteAllBytes failed! path = {0} with err = {1}", {path, e.what()});
    }
}

// A record of signed content names the file's SHA-256 too; one without it is judged by its
// size and CRC-32 alone.
bool MatchesSha256(const std::string& body, const std::string& sha256) {
    if (sha256.empty()) return true;
    const auto digest = engine::crypto::Digest::Of(engine::crypto::HashAlgorithm::Sha256, body);
    return engine::text::ToLower(sha256) == engine::crypto::ToHex(digest, false);
}

}  // namespace

// The threads start with the installer, before the first file: starting one costs the calling
// frame more than a whole frame of the download otherwise does.
DownloadInstaller::DownloadInstaller(int threads) : pool_(std::make_unique<engine::ThreadPool>(threads)) {
    pool_->StartThreads(threads);
}

DownloadInstaller::~DownloadInstaller() { pool_->Shutdown(); }

void DownloadInstaller::BeginResume(const std::string& path, const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> lock(journalMutex_);
    if (path == resumePath_ && names == resumeNames_) return;
    resumePath_ = path;
    resumeNames_ = names;
    resumeOnDisk_ = false;
}

void DownloadInstaller::Install(Job job) {
    {
        std::lock_guard<std::mutex> lock(journalMutex_);
        ++pending_;
    }
    auto shared = std::make_shared<Job>(std::move(job));
    pool_->Queue([this, shared] { Run(*shared); });
}

std::vector<DownloadInstaller::Result> DownloadInstaller::TakeResults(int waitMilliseconds) {
    std::unique_lock<std::mutex> lock(journalMutex_);
    if (waitMilliseconds > 0 && results_.empty() && pending_ > 0)
        finished_.wait_for(lock, std::chrono::milliseconds(waitMilliseconds), [this] { return !results_.empty(); });
    pending_ -= static_cast<int>(results_.size());
    std::vector<Result> out;
    out.swap(results_);
    return out;
}

int DownloadInstaller::Pending() const {
    std::lock_guard<std::mutex> lock(journalMutex_);
    return pending_;
}

void DownloadInstaller::Run(Job& job) {
    Result r;
    r.name = job.name;
    r.record = job.record;
    r.bytes = job.body.size();
    if (AssetbundleUpdater::CheckAssetBundleError(job.body, job.body.size(), job.record.m_FileSize, job.record.m_Crc) ||
        !MatchesSha256(job.body, job.record.m_Sha256)) {
        r.outcome = Outcome::Damaged;
    } else if (std::string failed = WriteInstalled(job.path, job.body); !failed.empty()) {
        r.outcome = Outcome::WriteFailed;
        r.error = std::move(failed);
    } else {
        r.outcome = Outcome::Installed;
    }
    // The body is no longer needed; free it before waiting for the journal.
    std::string().swap(job.body);
    std::lock_guard<std::mutex> lock(journalMutex_);
    if (r.outcome == Outcome::Installed) r.resumeError = Record(r.name);
    results_.push_back(std::move(r));
    finished_.notify_all();
}

// The first line after BeginResume rewrites the file whole (it may hold lines of an older run
// that are not to be kept); every later one is appended. After a failed write the next line
// rewrites it whole again.
std::string DownloadInstaller::Record(const std::string& name) {
    resumeNames_.push_back(name);
    if (resumePath_.empty()) return "no resume file is set";
    try {
        if (resumeOnDisk_) {
            const std::string line = name + "\n";
            File::AppendDurable(resumePath_, line.data(), line.size());
        } else {
            std::string text;
            for (const auto& n : resumeNames_) text.append(n).push_back('\n');
            fs::path target(resumePath_);
            if (target.has_parent_path()) fs::create_directories(target.parent_path());
            File::WriteAtomic(resumePath_, text);
            resumeOnDisk_ = true;
        }
        return {};
    } catch (const std::exception& e) {
        resumeOnDisk_ = false;
        return e.what();
    }
}
