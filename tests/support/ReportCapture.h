#pragma once
// Fixture base for tests that read error report lines: the report transport records each line
// with the thread it was made on; the debug level starts (and ends) at DEBUG.
#include <mutex>
#include <string>
#include <vector>

#include "framework/log/Logger.h"
#include "platform/core/Engine.h"
#include "services/net/Dbg.h"
#include "tests/support/EngineTest.h"

namespace lktest {

struct Report {
    std::string line;
    bool onMainThread;
};

class ReportTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Pellnet::Dbg::debugLevel = Pellnet::DEBUGLEVEL::DEBUG;
        CaptureReports();
    }
    // Installs the recording transport (again, for tests that reset the engine midway).
    void CaptureReports() {
        Logger::SetReportTransport([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            reports_.push_back({line, engine::Engine::IsMainThread()});
        });
    }
    void TearDown() override {
        Pellnet::Dbg::debugLevel = Pellnet::DEBUGLEVEL::DEBUG;
        EngineTest::TearDown();  // the reset restores the desktop transport
    }
    std::vector<Report> reports() {
        std::lock_guard<std::mutex> lock(mutex_);
        return reports_;
    }
    void clearReports() {
        std::lock_guard<std::mutex> lock(mutex_);
        reports_.clear();
    }
    // The message part of each report line (after the version header).
    std::vector<std::string> reportMessages() {
        std::vector<std::string> out;
        for (auto& r : reports()) out.push_back(r.line.substr(r.line.find('\n') + 1));
        return out;
    }

private:
    std::mutex mutex_;
    std::vector<Report> reports_;
};

}  // namespace lktest
