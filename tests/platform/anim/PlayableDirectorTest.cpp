// The director's contract with its clips' behaviours, over real frames.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::PlayableDirector;

// Every hook a behaviour receives, as "<clip>:<hook>".
std::vector<std::string> calls;

class Recorder : public engine::PlayableBehaviour {
public:
    explicit Recorder(std::string n) : name(std::move(n)) {}
    void OnGraphStart() override { calls.push_back(name + ":start"); }
    void OnGraphStop() override { calls.push_back(name + ":stop"); }
    void OnBehaviourPlay() override { calls.push_back(name + ":play"); }
    void OnBehaviourPause() override { calls.push_back(name + ":pause"); }
    std::string name;
};

class RecordingAsset : public engine::PlayableAsset {
public:
    std::string name;
    std::string reference;
    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::SceneObject*) override {
        if (!reference.empty()) {
            engine::SceneObject* o = graph.Resolve(reference);
            calls.push_back(name + ":resolved " + (o ? o->name() : "nothing"));
        }
        return {std::make_unique<Recorder>(name)};
    }
};

class PlayableDirectorTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        engine::PlayableAssetRegistry::Register("RecordingAsset", [](const nlohmann::json& f) {
            auto a = std::make_shared<RecordingAsset>();
            a->name = f.value("name", "");
            a->reference = f.value("reference", "");
            return a;
        });
    }
    PlayableDirector* Director(const std::string& timeline, bool playOnAwake = false) {
        auto* o = engine::SceneObject::Create("Story");
        auto* d = o->AddComponent<PlayableDirector>();
        d->playOnAwake = playOnAwake;
        d->playableAsset = engine::TimelineAsset::Parse(timeline);
        return d;
    }
    static std::string Clip(const std::string& name, double start, double duration) {
        return R"({"start": )" + std::to_string(start) + R"(, "duration": )" + std::to_string(duration) +
               R"(, "asset": {"type": "RecordingAsset", "fields": {"name": ")" + name + R"("}}})";
    }
    // Steps until the playhead has passed `time` (bounded).
    void StepTo(PlayableDirector* d, double time) {
        for (int i = 0; i < 1000 && d->HasGraph() && d->time() < time; ++i) engine::Engine::Step(0.1f);
    }
};

TEST_F(PlayableDirectorTest, GraphStartPausesEveryClipThenThePlayheadPlaysAndPausesThem) {
    auto* d = Director(R"({"tracks": [{"name": "a", "clips": [)" + Clip("A", 0.0, 0.5) + "," + Clip("B", 0.5, 0.5) +
                       R"(]}, {"name": "b", "clips": [)" + Clip("C", 0.25, 1.0) + "]}]}");
    d->Play();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:start", "B:start", "C:start", "A:pause", "B:pause", "C:pause", "A:play"}));
    calls.clear();
    StepTo(d, 0.3);
    EXPECT_EQ(calls, (std::vector<std::string>{"C:play"}));
    calls.clear();
    StepTo(d, 0.55);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:pause", "B:play"}));
    calls.clear();
    StepTo(d, 10.0);
    EXPECT_EQ(calls, (std::vector<std::string>{"B:pause", "C:pause", "A:stop", "B:stop", "C:stop"}));
    EXPECT_FALSE(d->HasGraph());
}

TEST_F(PlayableDirectorTest, PauseAndResumeReachOnlyTheClipsUnderThePlayhead) {
    auto* d = Director(R"({"tracks": [{"clips": [)" + Clip("A", 0.0, 1.0) + "," + Clip("B", 1.0, 1.0) + "]}]}");
    d->Play();
    StepTo(d, 0.5);
    calls.clear();
    d->Pause();
    const double at = d->time();
    for (int i = 0; i < 5; ++i) engine::Engine::Step(0.1f);
    EXPECT_EQ(d->time(), at);
    d->Resume();
    EXPECT_EQ(calls, (std::vector<std::string>{"A:pause", "A:play"}));
    d->Play();  // playing while playing does nothing
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(PlayableDirectorTest, ClipCrossedWithinOneFrameIsStillPlayed) {
    auto* d = Director(R"({"tracks": [{"clips": [)" + Clip("A", 0.0, 0.05) + "," + Clip("Short", 0.12, 0.03) + "," +
                       Clip("End", 0.25, 1.0) + "]}]}");
    d->Play();
    calls.clear();
    engine::Engine::Step(0.1f);
    engine::Engine::Step(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:pause", "Short:play", "Short:pause"}));
}

TEST_F(PlayableDirectorTest, ExposedReferencesResolveFromTheDirectorsTable) {
    auto* d = Director(R"({"tracks": [{"clips": [{"start": 0, "duration": 1, "asset": {"type": "RecordingAsset",
                           "fields": {"name": "P", "reference": "PathA"}}}]}]})");
    auto* path = engine::SceneObject::Create("BezierPath");
    d->SetReferenceValue("PathA", path);
    d->Play();
    EXPECT_EQ(calls.front(), "P:resolved BezierPath");
    d->Stop();
    engine::SceneObject::Destroy(path);
    engine::Engine::Step(0.01f);
    calls.clear();
    d->Play();
    EXPECT_EQ(calls.front(), "P:resolved nothing");
}

TEST_F(PlayableDirectorTest, PlaysWhenLoadedOnlyWhenAskedTo) {
    auto* on = Director(R"({"tracks": [{"clips": [)" + Clip("A", 0.0, 1.0) + "]}]}", true);
    auto* off = Director(R"({"tracks": [{"clips": [)" + Clip("B", 0.0, 1.0) + "]}]}", false);
    engine::Engine::Step(0.01f);
    EXPECT_TRUE(on->HasGraph());
    EXPECT_FALSE(off->HasGraph());
}

TEST_F(PlayableDirectorTest, TimelineFilesAreChecked) {
    EXPECT_THROW(engine::TimelineAsset::Parse(R"({"tracks": [{"clips": [{"start": 0, "duration": 1, "asset": {"type": "Nope"}}]}]})"),
                 std::exception);
    EXPECT_THROW(engine::TimelineAsset::Parse(R"({"tracks": [{"clips": [)" + Clip("A", 0.0, 0.0) + "]}]}"), std::exception);
    EXPECT_THROW(engine::TimelineAsset::Parse("[1, 2]"), std::exception);
}

}  // namespace
