#include "app/TourWatch.h"

#include <cstdio>
#include <regex>

#include "platform/core/Debug.h"

namespace app {

namespace {
const std::string kTour = "sample tour: ";
// A Lua error's position: the script's file name and line ("Sample/TourSteps/Map.lua:42:").
const std::regex kLuaPosition(R"([A-Za-z0-9_./-]+\.lua:[0-9]+:)");
const char* const kHostErrorPrefix = "LuaJIT exception : ";
constexpr size_t kMaxKept = 20;

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
}  // namespace

TourWatch::TourWatch() {
    listener_ = engine::Debug::AddListener([this](const std::string& message, const std::string&, engine::LogType type) {
        OnLine(message, type == engine::LogType::Error || type == engine::LogType::Exception);
    });
    // The Lua host's own errors go out as error reports, not as log lines.
    Logger::SetReportTransport([this](const std::string& report) {
        if (engine::Debug::ConsoleOutput()) std::fprintf(stderr, "[ErrorReport] %s\n", report.c_str());
        const size_t at = report.find(kHostErrorPrefix);
        if (at != std::string::npos) OnLine(report.substr(at + std::string(kHostErrorPrefix).size()), true);
    });
}

TourWatch::~TourWatch() {
    engine::Debug::RemoveListener(listener_);
    Logger::SetReportTransport(nullptr);
}

void TourWatch::OnLine(const std::string& message, bool error) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (message.rfind(kTour, 0) == 0) {
        const std::string rest = message.substr(kTour.size());
        int a = 0, b = 0;
        if (rest.rfind("begins, ", 0) == 0) {
            began_ = true;
        } else if (std::sscanf(rest.c_str(), "%d of %d steps passed", &a, &b) == 2 && rest.find("steps passed") != std::string::npos) {
            ended_ = true;
            passed_ = a;
            steps_ = b;
        } else if (rest.find(" FAILED: ") != std::string::npos && failedSteps_.size() < kMaxKept) {
            failedSteps_.push_back(FirstLine(rest));
        }
        return;
    }
    if (error && std::regex_search(message, kLuaPosition) && scriptErrors_.size() < kMaxKept)
        scriptErrors_.push_back(FirstLine(message));
}

bool TourWatch::began() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return began_;
}
bool TourWatch::ended() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}
bool TourWatch::passed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_ && passed_ == steps_ && failedSteps_.empty();
}
int TourWatch::stepsPassed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return passed_;
}
int TourWatch::steps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return steps_;
}
std::vector<std::string> TourWatch::failedSteps() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return failedSteps_;
}
std::vector<std::string> TourWatch::scriptErrors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return scriptErrors_;
}

std::vector<std::string> TourWatch::Verdict() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> lines;
    for (const auto& e : scriptErrors_) lines.push_back("larkmoor: a script failed: " + e);
    if (began_ && !ended_) lines.push_back("larkmoor: the sample tour did not end within the frame limit");
    if (ended_ && (passed_ != steps_ || !failedSteps_.empty())) {
        lines.push_back("larkmoor: the sample tour did not pass: " + std::to_string(passed_) + " of " + std::to_string(steps_) +
                        " steps passed");
        for (const auto& f : failedSteps_) lines.push_back("larkmoor:   " + f);
    }
    return lines;
}

}  // namespace app
