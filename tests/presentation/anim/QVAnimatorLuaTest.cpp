// The animator and its frame players as the scripts drive them.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "presentation/anim/QVAnimator.h"
#include "tests/presentation/anim/AnimScene.h"
#include "tests/support/BindingsFixture.h"
#include "tests/support/EngineTest.h"

namespace {

// Checks the script side of the animator: names, default arguments and nil results. Script globals
// such as animator and player persist between Run() calls within one test.
class QVAnimatorLuaTest : public lktest::WithBindings<lktest::EngineTest> {
protected:
    void SetUp() override {
        WithBindings::SetUp();
        sprites = lktest::NumberedSprites(12);
        // Filled completely before the component is added, since the animator works on its own
        // copy and would not see later changes to this one.
        auto c = std::make_shared<GameEx::QVAnimatorController>();
        c->property = std::make_shared<GameEx::QVAnimatorProperty>();
        c->property->qvIntegerList.push_back({"level", 0});
        c->StateList.push_back(lktest::State("Idle", {lktest::FrameClip("Body", {sprites.begin(), sprites.begin() + 12}, 24.0f, true)}));
        GameEx::QVAnimationState work = lktest::State("Work", {lktest::FrameClip("Body", {sprites.begin(), sprites.begin() + 4}, 24.0f, true)});
        // Work is entered through the parameter: it matches as soon as level equals 1, while Idle
        // has no condition and is played by name.
        work.qvConditionList.push_back({"level", GameEx::QVConditionMode::Equals, 1.0f});
        c->StateList.push_back(work);
        root = lktest::AnimatedObject("Mill", {"Body"});
        root->AddComponent<GameEx::QVAnimator>(c);
        env->SetGlobal("mill", root);
        Run("animator = mill:GetComponent('QVAnimator')");
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::SceneObject* root = nullptr;
};

TEST_F(QVAnimatorLuaTest, ScriptsPlayStatesAndSetParameters) {
    Run("animator:Play('Idle')");
    EXPECT_TRUE(Eval<bool>("return animator:IsPlaying() and animator.curState == 'Idle'"));
    // Twelve frames at 24 per second.
    EXPECT_FLOAT_EQ(Eval<float>("return animator:GetClipTimeLength('Idle')"), 0.5f);
    Run("animator.speed = 2");
    // The length is multiplied by the speed, so doubling the speed gives 1.0 and not 0.25.
    EXPECT_FLOAT_EQ(Eval<float>("return animator:GetClipTimeLength('Idle')"), 1.0f);
    // The last argument false stores the value without looking for matching states.
    Run("animator:SetInteger('level', 1, false)");
    EXPECT_EQ(Eval<std::string>("return animator.curState"), "Idle");
    // The value is already 1, but leaving the argument out evaluates the states again, and that is
    // enough to enter Work.
    Run("animator:SetInteger('level', 1)");
    EXPECT_EQ(Eval<std::string>("return animator.curState"), "Work");
    EXPECT_EQ(Eval<int>("return animator:GetInteger('level')"), 1);
    EXPECT_EQ(Eval<int>("return #animator:GetRuntimeController():GetStateNames()"), 2);
    // Neither state has an engine clip, and the script sees the absence as nil.
    EXPECT_TRUE(Eval<bool>("return animator:GetClip() == nil and animator.Ani == nil"));
}

TEST_F(QVAnimatorLuaTest, ScriptsStepTheFramePlayers) {
    Run("animator:Play('Idle')");
    // Wraps at twelve frames, 14 - 12 = 2.
    Run("animator:GotoFrame(14)");
    EXPECT_EQ(lktest::Shown(root, "Body"), "2");
    EXPECT_FALSE(Eval<bool>("return animator:IsPlaying()"));  // no engine clip: stays paused
    // From frame 2 through 1 and 0 to 11.
    Run("animator:BackStep() animator:BackStep() animator:BackStep()");
    EXPECT_EQ(lktest::Shown(root, "Body"), "11");
    Run("player = mill:Find('Body'):GetComponent('QVAnimation')");
    EXPECT_EQ(Eval<int>("return player.FramesLength"), 12);
    EXPECT_FLOAT_EQ(Eval<float>("return player.Length"), 0.5f);
    // Forward from the last frame wraps to 0, so the normalized index is 0 as well.
    Run("player:NextStep()");
    EXPECT_FLOAT_EQ(Eval<float>("return player.NormalizedFrameIndex"), 0.0f);
    // Without a name this resumes the current state after the stepping had paused it.
    Run("animator:Play()");
    engine::Engine::Step(1.0f / 96.0f);
    EXPECT_TRUE(Eval<bool>("return animator:IsPlaying() and player.ProgressTime > 0"));
    // Stopping puts the first frame back on show, whereas a pause keeps the current one.
    Run("animator:Stop()");
    EXPECT_EQ(lktest::Shown(root, "Body"), "0");
}

}  // namespace
