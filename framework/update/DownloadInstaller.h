#pragma once
// Checks and installs downloaded bundles on worker threads, so that the frame loop only hands
// over bodies and takes back verdicts. For each file, in this order: the size and CRC-32 test
// against the server's record, and its SHA-256 when the record names one; the write through a temporary file that is flushed to disk and
// renamed over the installed copy; one line for the bundle in the resume file, flushed too.
// A file is never named in the resume file before it is whole on disk.
//
// The resume file holds the names given to BeginResume and then one name per installed file, in
// the order the results come back: the same text as rewriting it whole after every file, at
// the cost of one appended line.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "framework/assets/CustomBundleDetails.h"

namespace engine {
class ThreadPool;
}

class DownloadInstaller {
public:
    enum class Outcome { Installed, Damaged, WriteFailed };

    struct Job {
        std::string name;
        std::string path;  // where the bundle is installed
        std::string body;
        CustomBundleDetails record;  // the server's record the body must match
    };
    struct Result {
        std::string name;
        Outcome outcome = Outcome::Damaged;
        CustomBundleDetails record;
        uint64_t bytes = 0;
        // WriteFailed: the line of the failed write.
        std::string error;
        // Installed, but its resume line could not be written (the file is fetched again after
        // a stop).
        std::string resumeError;
    };

    explicit DownloadInstaller(int threads);
    // Waits for the files handed over to be finished.
    ~DownloadInstaller();
    DownloadInstaller(const DownloadInstaller&) = delete;
    DownloadInstaller& operator=(const DownloadInstaller&) = delete;

    // The resume file that installed files go to from now on, and the names it is to hold
    // before them. Only while nothing is pending.
    void BeginResume(const std::string& path, const std::vector<std::string>& names);
    void Install(Job job);
    // Finished files since the last call, in the order their resume lines were written. With
    // files pending and none finished, waits up to `waitMilliseconds` for one.
    std::vector<Result> TakeResults(int waitMilliseconds = 0);
    // Handed over and not yet taken back.
    int Pending() const;

private:
    void Run(Job& job);
    std::string Record(const std::string& name);  // under journalMutex_

    std::unique_ptr<engine::ThreadPool> pool_;
    mutable std::mutex journalMutex_;  // the resume file and the results, in one order
    std::condition_variable finished_;
    std::string resumePath_;
    std::vector<std::string> resumeNames_;
    bool resumeOnDisk_ = false;  // the file holds exactly resumeNames_
    std::vector<Result> results_;
    int pending_ = 0;
};
