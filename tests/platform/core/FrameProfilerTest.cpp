// The frame profiler names where a frame's time went: each component hook by its type, the
// engine's hook lists and routines, and the whole frame last; without a sink nothing is timed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace {

struct Busy : engine::Component {
    void Update() override { ++updates; }
    int updates = 0;
};

class FrameProfilerTest : public lktest::EngineTest {
protected:
    void TearDown() override {
        engine::FrameProfiler::SetSink({});
        EngineTest::TearDown();
    }
};

TEST_F(FrameProfilerTest, EachHookIsTimedByItsComponentsTypeAndTheFrameComesLast) {
    auto* busy = engine::SceneObject::Create("Busy")->AddComponent<Busy>();
    std::vector<std::string> seen;
    double frame = -1.0, parts = 0.0;
    engine::FrameProfiler::SetSink([&](const char* what, const std::string& owner, double seconds) {
        EXPECT_GE(seconds, 0.0);
        seen.push_back(std::string(what) + (owner.empty() ? "" : ":" + owner));
        if (std::string(what) == "frame") frame = seconds;
        else parts += seconds;
    });
    engine::Engine::Step(0.02f);  // starts the component
    seen.clear();
    parts = 0.0;
    engine::Engine::Step(0.02f);
    EXPECT_EQ(busy->updates, 2);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "frame");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "Update:" + busy->typeName()), 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "routines"), 1);
    EXPECT_GE(frame, parts);

    engine::FrameProfiler::SetSink({});
    EXPECT_FALSE(engine::FrameProfiler::Active());
    seen.clear();
    engine::Engine::Step(0.02f);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
