#pragma once
// Fixture of the client database tests: an empty engine whose persistent data folder is a fresh
// temporary folder, with error reports captured.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "framework/threads/ThreadPoolManager.h"
#include "platform/core/Application.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempDir.h"
#include "world/db/ZAgent.h"

namespace lktest {

class DbTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        savedPersistent_ = engine::Application::persistentDataPath;
        engine::Application::persistentDataPath = (dir / "persistent").string();
    }
    void TearDown() override {
        ReportTest::TearDown();  // closes the database before the folder goes
        engine::Application::persistentDataPath = savedPersistent_;
    }

    std::filesystem::path DataFile(const std::string& name) const { return dir / "persistent" / name; }

    // Waits (bounded) until the pool has no job running; a finished job has queued its completion.
    static bool WaitPoolIdle() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (GameEx::ThreadPoolManager::numThreads.load() > 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::yield();
        }
        return true;
    }

    static std::vector<GameEx::ZAgent> Agents(int n, float z, const std::string& prefix = "obj") {
        std::vector<GameEx::ZAgent> out;
        for (int i = 0; i < n; ++i) out.push_back({prefix + std::to_string(i), i % 7, z + static_cast<float>(i)});
        return out;
    }

    TempDir dir;

private:
    std::string savedPersistent_;
};

}  // namespace lktest
