#pragma once
// Fixture base: every test starts from an empty engine and reads the engine log it produced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace lktest {

struct LogLine {
    std::string message;
    std::string stack;
    engine::LogType type;
};

class LogCapture {
public:
    LogCapture() {
        id_ = engine::Debug::AddListener([this](const std::string& m, const std::string& s, engine::LogType t) {
            lines.push_back({m, s, t});
        });
    }
    ~LogCapture() { engine::Debug::RemoveListener(id_); }
    int Count(engine::LogType t) const {
        int n = 0;
        for (auto& l : lines) n += l.type == t;
        return n;
    }
    bool Contains(const std::string& text) const {
        for (auto& l : lines)
            if (l.message.find(text) != std::string::npos) return true;
        return false;
    }
    int CountExact(const std::string& text) const {
        int n = 0;
        for (auto& l : lines) n += l.message == text;
        return n;
    }
    std::vector<LogLine> lines;

private:
    int id_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        log_ = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        log_.reset();
        engine::Engine::Reset();
    }
    void StepFrames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
    LogCapture& log() { return *log_; }

private:
    std::unique_ptr<LogCapture> log_;
};

}  // namespace lktest
