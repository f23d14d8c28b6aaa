#pragma once
// What the main job learns of the game's own run from its log: the sample tour's beginning and
// its final line ("sample tour: N of M steps passed"), each step that failed, and every script
// error (a Lua error caught by the client, with its script file and line). The job runs until
// a tour that began has ended, and fails when the tour did not pass or a script failed.
#include <mutex>
#include <string>
#include <vector>

#include "framework/log/Logger.h"

namespace app {

class TourWatch {
public:
    TourWatch();
    ~TourWatch();
    TourWatch(const TourWatch&) = delete;
    TourWatch& operator=(const TourWatch&) = delete;

    bool began() const;
    bool ended() const;
    bool passed() const;
    int stepsPassed() const;
    int steps() const;
    std::vector<std::string> failedSteps() const;
    std::vector<std::string> scriptErrors() const;

    // The lines the job ends with when the run failed; empty when nothing failed.
    std::vector<std::string> Verdict() const;

private:
    void OnLine(const std::string& message, bool error);

    int listener_ = 0;
    mutable std::mutex mutex_;
    bool began_ = false, ended_ = false;
    int passed_ = 0, steps_ = 0;
    std::vector<std::string> failedSteps_;
    std::vector<std::string> scriptErrors_;
};

}  // namespace app
