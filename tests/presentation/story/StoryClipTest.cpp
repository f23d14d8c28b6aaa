// Story clips played by a director over real frames, heard by the scripts' "StoryStartEvent".
#include <gtest/gtest.h>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/TimelineAsset.h"
#include "platform/core/Engine.h"
#include "presentation/anim/AnimationKinds.h"
#include "presentation/story/StoryClipKinds.h"
#include "presentation/story/StoryController.h"
#include "tests/support/HostLuaTest.h"

namespace {

// Fixture that plays the scripts' part: a Lua global records each story event with its hash, kind,
// info array and the frame it arrived in, so the tests can check order and timing on the receiving
// side. Time moves through StepFrames, which keeps the Lua frame counter and the engine in step.
class StoryClipTest : public lktest::HostLuaTest {
protected:
    void SetUp() override {
        HostLuaTest::SetUp();
        RegisterAnimationKinds();
        // The counter is nil until StepFrames first runs, so an event sent straight from Play() is
        // recorded as frame 0.
        Run(R"(
            events = {}
            function StoryStartEvent(hash, kind, info)
                events[#events + 1] = {hash = hash, kind = kind, info = info, frame = frame or 0}
            end
        )");
    }
    // A story object: director and controller, the timeline given, "PathA" exposed.
    engine::SceneObject* Story(const std::string& name, const std::string& timeline) {
        // The controller is added last, when the director is already on the object with its
        // timeline and its "PathA" reference in place.
        auto* o = engine::SceneObject::Create(name);
        auto* d = o->AddComponent<engine::PlayableDirector>();
        d->playableAsset = engine::TimelineAsset::Parse(timeline);
        // An object called "Story" gets the name "BezierPath", others get their own prefix ("A"
        // gives "APath"), so a test with two stories can tell whose path arrived. The member keeps
        // just the path of the latest call.
        path = engine::SceneObject::Create(name == "Story" ? "BezierPath" : name + "Path");
        d->SetReferenceValue("PathA", path);
        o->AddComponent<StoryController>();
        return o;
    }
    // The counter goes up before the step, so an event raised during step n carries n: a clip
    // starting at 0.5 is recorded at frame 0.5 / 0.125 = 4.
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            Run("frame = (frame or 0) + 1");
            engine::Engine::Step(0.125f);  // exact in binary: the clip edges fall on frames
        }
    }
    engine::SceneObject* path = nullptr;
};

// Clips on two tracks that follow one another without a gap, at 0 to 0.5, 0.5 to 1.0 and 1.0 to
// 1.5. Starts and durations are multiples of the 0.125 step, which the frame numbers in the tests
// rely on. "PathA" is the exposed name that the director turns into a scene object, not the name
// of that object.
const char* kThreeClips = R"({"tracks": [
    {"name": "Camera", "clips": [
        {"start": 0.0, "duration": 0.5, "asset": {"type": "CameraMoveStoryAsset", "fields": {
            "targetTilePoint": [3, 4, 0], "viewHeight": 5.5, "timeCount": 1.25, "easeType": "OutQuad"}}}]},
    {"name": "Actors", "clips": [
        {"start": 0.5, "duration": 0.5, "asset": {"type": "ActorTalkBoxUIDStoryAsset", "fields": {
            "actorUID": "hero", "actorType": 1, "talkContextID": 1001, "direction": -1, "finishNode": true}}},
        {"start": 1.0, "duration": 0.5, "asset": {"type": "ActorBezierPathMoveUIDStoryAsset", "fields": {
            "actorUID": "owl", "path": "PathA", "timeCount": 2.0}}}]}]})";

TEST_F(StoryClipTest, ThreeClipsReachLuaInOrderWithTheirInfoArrays) {
    auto* story = Story("Story", kThreeClips);
    env->SetGlobal("story", story);
    Run(R"(
        story:GetComponent("PlayableDirector"):Play()
    )");
    // Twenty steps make 2.5 seconds, well past the end of the last clip at 1.5.
    StepFrames(20);
    // An assert, not an expect, because the checks below index events 1 to 3 and would hit nil in
    // Lua if one had not arrived.
    ASSERT_EQ(Eval<int>("return #events"), 3);
    const int hash = story->GetComponent<StoryController>()->hashCode();
    EXPECT_EQ(Eval<int>("return events[1].hash"), hash);
    // Info values come in a fixed order, which scripts read by index: here the point, the height,
    // the time and the ease. The ease is written by name in the timeline but reaches Lua as a
    // number, "OutQuad" as 6. Frame 0 shows that Play() itself starts a clip at time 0.
    EXPECT_TRUE(Eval<bool>(R"(
        local e = events[1].info
        return events[1].kind == 19 and #e == 4 and e[1].x == 3 and e[1].y == 4 and e[1].z == 0
            and e[2] == 5.5 and e[3] == 1.25 and e[4] == 6 and events[1].frame == 0)"));
    EXPECT_TRUE(Eval<bool>(R"(
        local e = events[2].info
        return events[2].kind == 14 and #e == 5 and e[1] == "hero" and e[2] == 1 and e[3] == 1001
            and e[4] == -1 and e[5] == true and events[2].frame == 4)"));
    // The second element is the scene object itself, which is why it has a name to ask for;
    // "PathA" has been resolved by then.
    EXPECT_TRUE(Eval<bool>(R"(
        local e = events[3].info
        return events[3].kind == 4 and e[1] == "owl" and e[2].name == "BezierPath" and e[3] == 2
            and events[3].frame == 8)"));
    // The graph is gone once the timeline has run out, without a call to stop it.
    EXPECT_FALSE(story->GetComponent<engine::PlayableDirector>()->HasGraph());
}

TEST_F(StoryClipTest, PauseAndResumeInsideAClipSendNothingAgain) {
    auto* story = Story("Story", kThreeClips);
    env->SetGlobal("controller", story->GetComponent<StoryController>());
    Run(R"(
        controller.director:Play()
    )");
    StepFrames(5);  // inside the second clip
    ASSERT_EQ(Eval<int>("return #events"), 2);
    Run("controller:Pause()");
    // These ten frames raise the Lua counter while the timeline stands still at 5 * 0.125 = 0.625.
    StepFrames(10);
    Run("controller:Resume()");
    EXPECT_EQ(Eval<int>("return #events"), 2);
    // The third clip starts at 1.0, three steps after 0.625, so it is recorded at 5 + 10 + 3 = 18.
    StepFrames(10);
    EXPECT_EQ(Eval<int>("return #events"), 3);
    EXPECT_EQ(Eval<int>("return events[3].frame"), 18);  // ten frames later than without the pause
}

TEST_F(StoryClipTest, TwoStoriesSendTheirOwnHashCodes) {
    const std::string timeline = R"({"tracks": [{"clips": [{"start": 0, "duration": 1,
        "asset": {"type": "GameEventStoryAsset", "fields": {"gameEventUID": 77}}}]},
        {"clips": [{"start": 0.25, "duration": 0.5, "asset": {"type": "ActorBezierPathMoveUIDStoryAsset",
        "fields": {"actorUID": "owl", "path": "PathA", "timeCount": 1}}}]}]})";
    auto* a = Story("A", timeline);
    auto* b = Story("B", timeline);
    // One timeline asset shared by both, as two copies of one story template share it.
    b->GetComponent<engine::PlayableDirector>()->playableAsset = a->GetComponent<engine::PlayableDirector>()->playableAsset;
    a->GetComponent<engine::PlayableDirector>()->Play();
    b->GetComponent<engine::PlayableDirector>()->Play();
    // Three steps reach 0.375, past the second clip's start at 0.25. Each story has then sent two
    // events: both game events from the two Play() calls, then both path events, with A ahead of B
    // each time.
    StepFrames(3);
    ASSERT_EQ(Eval<int>("return #events"), 4);
    EXPECT_EQ(Eval<int>("return events[1].hash"), a->GetComponent<StoryController>()->hashCode());
    EXPECT_EQ(Eval<int>("return events[2].hash"), b->GetComponent<StoryController>()->hashCode());
    // Each story's own exposed path, though both graphs were made before either clip played.
    EXPECT_EQ(Eval<std::string>("return events[3].info[2].name"), "APath");
    EXPECT_EQ(Eval<std::string>("return events[4].info[2].name"), "BPath");
    EXPECT_EQ(Eval<int>("return events[4].hash"), b->GetComponent<StoryController>()->hashCode());
    EXPECT_NE(a->GetComponent<StoryController>()->hashCode(), b->GetComponent<StoryController>()->hashCode());
    EXPECT_TRUE(Eval<bool>("return events[1].kind == 24 and events[1].info[1] == 77"));
}

// A clip without values still sends its event, with an empty table instead of nil. The command
// clip lies between the two masks, so the second event recorded has to be the one from the clip at
// 1.0.
TEST_F(StoryClipTest, MaskClipsSendEmptyArraysAndCommandClipsSendNothing) {
    auto* story = Story("Story", R"({"tracks": [{"clips": [
        {"start": 0, "duration": 0.5, "asset": {"type": "StoryMaskEnableStoryAsset"}},
        {"start": 0.5, "duration": 0.5, "asset": {"type": "CommandStoryAsset", "fields": {
            "storyAssetType": 3, "paramArray": [{"name": "a", "defaultValue": "1"}]}}},
        {"start": 1.0, "duration": 0.5, "asset": {"type": "StoryMaskDisableStoryAsset"}}]}]})");
    story->GetComponent<engine::PlayableDirector>()->Play();
    StepFrames(20);
    ASSERT_EQ(Eval<int>("return #events"), 2);
    EXPECT_TRUE(Eval<bool>("return events[1].kind == 21 and #events[1].info == 0 and events[2].kind == 20"));
}

// The director isn't played here, so the one event comes from the script's own call. The table
// goes to C++ and back, and each element must keep its type: a table with x and y stays a two-part
// vector with no z, one with x, y, z and w keeps all four.
TEST_F(StoryClipTest, ScriptsRaiseAStoryEventThroughTheController) {
    auto* story = Story("Story", kThreeClips);
    env->SetGlobal("controller", story->GetComponent<StoryController>());
    env->SetGlobal("path", path);
    Run("controller:CallLuaByStory(24, {7, 'a', true, {x = 1, y = 2}, {x = 1, y = 2, z = 3, w = 4}, path})");
    EXPECT_TRUE(Eval<bool>(R"(
        local e = events[1]
        local i = e.info
        return e.hash == controller.hashCode and e.kind == 24 and i[1] == 7 and i[2] == 'a' and i[3] == true
            and i[4].y == 2 and i[4].z == nil and i[5].w == 4 and i[6].name == 'BezierPath')"));
}

// With the global gone nothing can add to events, so the count of 0 is bound to hold. The error
// count is what shows that a missing handler is tolerated quietly.
TEST_F(StoryClipTest, WithoutTheLuaGlobalEveryClipIsSilent) {
    Run("StoryStartEvent = nil");
    auto* story = Story("Story", kThreeClips);
    story->GetComponent<engine::PlayableDirector>()->Play();
    StepFrames(20);
    EXPECT_EQ(Eval<int>("return #events"), 0);
    EXPECT_EQ(log().Count(engine::LogType::Error), 0);
}

// The controller clears playOnAwake, so a story waits for an explicit Play(); three frames without
// one send nothing, although the timeline has a clip at time 0.
TEST_F(StoryClipTest, ControllerSwitchesOffPlayingWhenLoaded) {
    auto* story = Story("Story", kThreeClips);
    EXPECT_FALSE(story->GetComponent<engine::PlayableDirector>()->playOnAwake);
    StepFrames(3);
    EXPECT_EQ(Eval<int>("return #events"), 0);
}

// The pause counting of one behaviour, hook by hook.
TEST_F(StoryClipTest, PlaysAfterTwoPausesAreSwallowed) {
    // The timeline is empty so that the director has no clips of its own to send; what is counted
    // comes from the hooks called by hand below.
    auto* story = Story("Story", R"({"tracks": []})");
    auto* director = story->GetComponent<engine::PlayableDirector>();
    auto asset = std::make_shared<GameEventStoryAsset>();
    engine::PlayableGraph graph(director, story);
    auto b = asset->CreatePlayable(graph, story).behaviour;
    auto* clip = static_cast<BaseStoryBehaviour*>(b.get());
    auto sent = [&] { return Eval<int>("return #events"); };
    // Has to come before the first play: the graph start is where the behaviour finds its typed
    // asset, and without one it sends nothing.
    b->OnGraphStart();
    b->OnBehaviourPlay();
    EXPECT_EQ(sent(), 1);  // no earlier pause
    b->OnBehaviourPause();
    b->OnBehaviourPlay();
    EXPECT_EQ(sent(), 2);  // pause then play sends again
    b->OnBehaviourPause();
    EXPECT_EQ(clip->PauseCount(), 2);
    // Traced through the hooks, the count goes 0, play sends, 1, play sends and leaves it at 1, 2,
    // play is silent and takes it back to 1. A play is therefore swallowed at a count of two, and
    // lowers the count only then.
    b->OnBehaviourPlay();
    EXPECT_EQ(sent(), 2);  // pause, pause, play sends nothing
    EXPECT_EQ(clip->PauseCount(), 1);
}

// Runs without the fixture, so there is no Lua handler set up here and the engine is reset by
// hand.
TEST(StoryBehaviourTest, EmptyTypedAssetSendsNothing) {
    engine::Engine::Reset();
    ActorDisableUIDStoryBehaviour b;
    // Deliberately the wrong class for this behaviour, so the lookup in OnGraphStart leaves the
    // typed pointer null.
    b.clipAsset = std::make_shared<CommandStoryAsset>();
    b.OnGraphStart();
    EXPECT_EQ(b._storyAsset, nullptr);
    b.OnBehaviourPlay();  // nothing to send, nothing dereferenced
    // The asset reports the very kind the behaviour belongs to and is still not accepted: the C++
    // class decides, not the reported clip type.
    EXPECT_EQ(b.clipAsset->ClipType(), StoryClipType::ActorDisableUID);
}

}  // namespace
