// The QV animator: state entry, parameters, transitions on finished cycles, visibility, stepping.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "presentation/anim/QVAnimator.h"
#include "tests/presentation/anim/AnimScene.h"
#include "tests/support/EngineTest.h"

namespace {

using GameEx::QVAnimationState;
using GameEx::QVAnimator;
using GameEx::QVAnimatorController;
using GameEx::QVConditionMode;
using lktest::FrameClip;
using lktest::Shown;
using lktest::State;

// Each test fills the shared controller first and then calls Make(), because the animator copies
// the controller when it is added.
class QVAnimatorTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sprites = lktest::NumberedSprites(12);
        controller = std::make_shared<QVAnimatorController>();
        // Starts with empty parameter lists; a test adds the parameters it needs.
        controller->property = std::make_shared<GameEx::QVAnimatorProperty>();
    }
    // Works on the twelve sprites of SetUp(), so first + count must not exceed 12. The sprite
    // names keep their numbers: Frames(6, 2) gives "6" and "7".
    std::vector<std::shared_ptr<engine::Sprite>> Frames(int first, int count) {
        return {sprites.begin() + first, sprites.begin() + first + count};
    }
    QVAnimator* Make(const std::vector<std::string>& children) {
        root = lktest::AnimatedObject("Mill", children);
        return root->AddComponent<QVAnimator>(controller);
    }
    render::SpriteRenderer* Renderer(const std::string& child) {
        return root->FindChild(child)->GetComponent<render::SpriteRenderer>();
    }

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::shared_ptr<QVAnimatorController> controller;
    engine::SceneObject* root = nullptr;
};

TEST_F(QVAnimatorTest, WorksOnItsOwnCopyOfTheController) {
    controller->property->qvIntegerList.push_back({"level", 0});
    controller->StateList.push_back(State("Idle", {FrameClip("Body", Frames(0, 2), 24.0f, true)}));
    auto* a = Make({"Body"});
    // Writes to the animator's copy, so the default in the shared controller must remain 0 for
    // other animators built from it.
    a->SetInteger("level", 3);
    EXPECT_EQ(a->GetInteger("level"), 3);
    EXPECT_EQ(controller->property->qvIntegerList[0].defaultValue, 0);
    ASSERT_NE(a->GetRuntimeController(), controller);
    // The key frames are held through a pointer, which a plain copy of the clip would share;
    // different pointers show that the copy goes down to this level.
    EXPECT_NE(a->GetRuntimeController()->StateList[0].qvAnimationClipList[0].qvKeyframeList,
              controller->StateList[0].qvAnimationClipList[0].qvKeyframeList);
    // An unknown name is no error: it reads as -1, 0 or false, so a caller cannot tell -1 from a
    // stored -1.
    EXPECT_EQ(a->GetInteger("missing"), -1);
    EXPECT_EQ(a->GetFloat("missing"), 0.0f);
    EXPECT_FALSE(a->GetBool("missing"));
}

TEST_F(QVAnimatorTest, ChainOfTransitionsRunsWithinOneFinishEvent) {
    // A plays three players once; its end leads to B, whose entry leads on to C at once because
    // B stands after A in the list and C after B.
    controller->StateList.push_back(State("A", {FrameClip("Body", Frames(0, 2), 24.0f, false), FrameClip("Flag", Frames(2, 2), 24.0f, true),
                                                FrameClip("Smoke", Frames(4, 2), 24.0f, true)},
                                          "B"));
    controller->StateList.push_back(State("B", {FrameClip("Body", Frames(6, 2), 24.0f, true)}, "C"));
    controller->StateList.push_back(State("C", {FrameClip("Body", Frames(8, 4), 24.0f, true)}));
    auto* a = Make({"Body", "Flag", "Smoke"});
    a->Play("A");
    ASSERT_EQ(a->AnimationList().size(), 3u);
    // Kept to look at the player after it has left the list: leaving a state has to stop it and
    // set its time back.
    auto* flag = a->AnimationList()[1].get();
    // Two frames at 24 per second last about 0.083 s, five or six of these steps. The limit of
    // eight ends the loop if the transition does not come.
    for (int i = 0; i < 8 && a->CurState() == "A"; ++i) engine::Engine::Step(1.0f / 60.0f);
    EXPECT_EQ(a->CurState(), "C");
    ASSERT_EQ(a->AnimationList().size(), 1u);  // the walk met a list emptied and refilled under it
    EXPECT_FALSE(flag->IsPlaying());
    EXPECT_EQ(flag->ProgressTime(), 0.0f);
    engine::Engine::Step(1.0f / 96.0f);
    // The first sprite of C, so none of the frames of B, which was passed through within the same
    // event, is left on show.
    EXPECT_EQ(Shown(root, "Body"), "8");
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(QVAnimatorTest, IntegerParameterEntersEveryMatchingStateInListOrder) {
    controller->property->qvIntegerList.push_back({"level", 0});
    for (const char* name : {"First", "Second"}) {
        QVAnimationState s = State(name, {FrameClip("Body", Frames(name[0] == 'F' ? 0 : 6, 2), 24.0f, true)});
        s.qvConditionList.push_back({"level", QVConditionMode::Equals, 2.0f});
        // Each state writes its own scale, 2 or 3, so the final scale tells which one was entered
        // last.
        s.qvCurveBindingList.push_back({"Body", "m_LocalScale.x", "Transform", name[0] == 'F' ? 2.0f : 3.0f});
        controller->StateList.push_back(s);
    }
    auto* a = Make({"Body"});
    a->SetInteger("level", 1);
    EXPECT_EQ(a->CurState(), "");
    // Both states match. The scan does not stop at the first: First is entered, then Second, which
    // therefore remains.
    a->SetInteger("level", 2);
    EXPECT_EQ(a->CurState(), "Second");
    EXPECT_EQ(root->FindChild("Body")->transform().localScale().x, 3.0f);
    EXPECT_TRUE(a->IsPlaying());
    // The pose the states replaced comes back at the next entry.
    controller->StateList.clear();
    // Added to the animator's own controller, since the shared one is no longer connected to it.
    a->GetRuntimeController()->StateList.push_back(State("Plain", {FrameClip("Body", Frames(0, 2), 24.0f, true)}));
    a->Play("Plain");
    // The scale from before both states, not the 2 that First had set: entering Second must not
    // take First's pose for the original.
    EXPECT_EQ(root->FindChild("Body")->transform().localScale().x, 1.0f);
}

TEST_F(QVAnimatorTest, DifferingBoolPropertyIsSetAndTheStateNotEntered) {
    controller->property->qvIntegerList.push_back({"level", 0});
    controller->property->qvBoolList.push_back({"open", false});
    QVAnimationState s = State("Open", {FrameClip("Body", Frames(0, 2), 24.0f, true)});
    s.qvConditionList.push_back({"level", QVConditionMode::Equals, 1.0f});
    // Asks for open to be true, while the parameter starts as false.
    s.qvStatePropertyList.push_back({"open", 4, 1.0f});
    controller->StateList.push_back(s);
    auto* a = Make({"Body"});
    // The condition holds but the property differs, so this call just corrects the property.
    // Entering takes a second evaluation.
    a->SetInteger("level", 1);
    EXPECT_EQ(a->CurState(), "");
    EXPECT_TRUE(a->GetBool("open"));
    a->SetInteger("level", 1);  // now the property holds
    EXPECT_EQ(a->CurState(), "Open");
}

TEST_F(QVAnimatorTest, SetFloatReevaluatesOnlyWhenAsked) {
    controller->property->qvIntegerList.push_back({"level", 1});
    QVAnimationState s = State("One", {FrameClip("Body", Frames(0, 2), 24.0f, true)});
    s.qvConditionList.push_back({"level", QVConditionMode::Equals, 1.0f});
    controller->StateList.push_back(s);
    auto* a = Make({"Body"});
    // The controller has no such parameter, and level is 1 from the start, so the sole difference
    // between the two calls is whether the states are evaluated.
    a->SetFloat("nosuch", 1.0f, false);
    EXPECT_EQ(a->CurState(), "");
    // Setting an unknown name changes no value but still evaluates, and One matches through level.
    a->SetFloat("nosuch", 1.0f);
    EXPECT_EQ(a->CurState(), "One");
}

TEST_F(QVAnimatorTest, PlayingNeedsAPositiveFrameRate) {
    controller->StateList.push_back(State("Idle", {FrameClip("Body", Frames(0, 2), 24.0f, true)}));
    auto* a = Make({"Body"});
    // With a rate of 0 Play() is refused before the state is entered, so the current state stays
    // empty.
    a->SetFramerate(0.0f);
    a->Play("Idle");
    EXPECT_EQ(a->CurState(), "");
    EXPECT_FALSE(a->IsPlaying());
}

TEST_F(QVAnimatorTest, PausesWhileEveryFramePlayerIsOffScreen) {
    controller->StateList.push_back(State("Idle", {FrameClip("Body", Frames(0, 6), 24.0f, true), FrameClip("Flag", Frames(6, 6), 24.0f, true)}));
    auto* a = Make({"Body", "Flag"});
    a->Play("Idle");
    engine::Engine::Step(1.0f / 96.0f);
    // One hidden renderer is not enough to pause; the animator goes on while another player can be
    // seen.
    Renderer("Body")->SetVisible(false);
    EXPECT_TRUE(a->IsPlaying());
    Renderer("Flag")->SetVisible(false);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(a->enabled());
    const std::string before = Shown(root, "Body");
    // Five frames of a six-frame loop: had the animation gone on, a different sprite would show
    // now.
    for (int i = 0; i < 5; ++i) engine::Engine::Step(1.0f / 24.0f);
    EXPECT_EQ(Shown(root, "Body"), before);
    // A single visible renderer resumes it, and one frame later Body has moved on as well,
    // although Body is still hidden.
    Renderer("Flag")->SetVisible(true);
    EXPECT_TRUE(a->IsPlaying());
    engine::Engine::Step(1.0f / 24.0f);
    EXPECT_NE(Shown(root, "Body"), before);
}

TEST_F(QVAnimatorTest, ClipTimeLengthIsMultipliedBySpeed) {
    controller->StateList.push_back(State("Idle", {FrameClip("Body", Frames(0, 12), 24.0f, true)}));
    auto* a = Make({"Body"});
    a->SetSpeed(2.0f);
    // 12 / 24 = 0.5 s, times the speed of 2. An unknown state counts as a single frame, 1 / 24 s,
    // times the same speed.
    EXPECT_FLOAT_EQ(a->GetClipTimeLength("Idle"), 1.0f);
    EXPECT_FLOAT_EQ(a->GetClipTimeLength("None"), 2.0f / 24.0f);
}

TEST_F(QVAnimatorTest, SpriteBindingsPoseChildrenOnEntry) {
    // The state has no clips at all; its bindings are applied on entry all the same.
    QVAnimationState s = State("Lit", {});
    s.qvSpriteCurveBindingList.push_back({"Body", "m_Sprite", "SpriteRenderer", sprites[7]});
    // Names no child of the object. It has to be passed over without disturbing the other binding.
    s.qvSpriteCurveBindingList.push_back({"Missing", "m_Sprite", "SpriteRenderer", sprites[8]});
    controller->StateList.push_back(s);
    auto* a = Make({"Body"});
    a->Play("Lit");
    EXPECT_EQ(Shown(root, "Body"), "7");
}

TEST_F(QVAnimatorTest, ValueThatCannotBeReadIsNotCachedNorRestored) {
    // "Body" has no sprite renderer: its sorting order reads as an error, which must not be
    // written back when the next state is entered.
    QVAnimationState a1 = State("A", {});
    a1.qvCurveBindingList.push_back({"Body", "m_SortingOrder", "SpriteRenderer", 5.0f});
    a1.qvCurveBindingList.push_back({"Body", "m_LocalPosition.y", "Transform", 0.5f});
    controller->StateList.push_back(a1);
    controller->StateList.push_back(State("B", {}));
    // Built by hand because AnimatedObject() would give Body the renderer that has to be absent
    // here.
    root = engine::SceneObject::Create("Mill");
    auto* body = engine::SceneObject::Create("Body", root);
    auto* a = root->AddComponent<QVAnimator>(controller);
    a->SetFramerate(24.0f);
    a->Play("A");
    // Two bindings but one cached value: just the position could be read before the state changed
    // it.
    ASSERT_EQ(a->CacheCurveBindingList().size(), 1u);
    EXPECT_EQ(a->CacheCurveBindingList()[0].propertyName, "m_LocalPosition.y");
    auto* r = body->AddComponent<render::SpriteRenderer>();
    // A renderer that turns up later with its own order would show a wrongly cached value:
    // entering B would overwrite the 9.
    r->sortingOrder = 9;
    a->Play("B");
    EXPECT_EQ(r->sortingOrder, 9);
    // The value that could be read is put back, from 0.5 to 0.
    EXPECT_EQ(body->transform().localPosition().y, 0.0f);
}

class QVAnimatorClipTest : public QVAnimatorTest {
protected:
    // A state with an engine clip of `length` seconds at 10 frames per second.
    QVAnimator* WithClip(float length) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = "Swing";
        clip->frameRate = 10.0f;
        clip->SetLength(length);
        // The state also has a frame clip at 24 per second, so the tests can tell which of the two
        // rates the animator follows.
        QVAnimationState s = State("Swing", {FrameClip("Body", Frames(0, 4), 24.0f, true)});
        s.animationClip = clip;
        controller->StateList.push_back(s);
        auto* a = Make({"Body"});
        a->Play("Swing");
        return a;
    }
};

TEST_F(QVAnimatorClipTest, SteppingMovesTheEngineClipByWholeFrames) {
    auto* a = WithClip(1.0f);
    ASSERT_NE(a->Ani(), nullptr);
    // The rate of the engine clip takes the place of the 24 of the frame clip.
    EXPECT_EQ(a->Framerate(), 10.0f);
    a->NextStep();
    auto* state = a->Ani()->GetState("Swing");
    EXPECT_NEAR(state->normalizedTime(), 0.1f, 1e-6f);
    a->BackStep();
    // One second at 10 per second gives ten frames: from frame 1 back to 0, then round to 9, a
    // normalized time of 0.9.
    a->BackStep();
    EXPECT_NEAR(state->normalizedTime(), 0.9f, 1e-6f);
    EXPECT_FALSE(a->IsPlaying());
    a->GotoFrame(3);
    EXPECT_NEAR(state->normalizedTime(), 0.3f, 1e-6f);
    // With an engine clip, going to a frame leaves the animator playing, whereas the single steps
    // above paused it.
    EXPECT_TRUE(a->IsPlaying());
}

TEST_F(QVAnimatorClipTest, ClipShorterThanOneFrameStaysOnFrameZero) {
    // Half a frame at 10 per second, so the clip has no whole frame to step by. The time must stay
    // at 0 and not become NaN through a frame count of zero.
    auto* a = WithClip(0.05f);
    auto* state = a->Ani()->GetState("Swing");
    for (int i = 0; i < 3; ++i) {
        // Forward, back, forward, so both directions are tried on the zero count.
        i == 1 ? a->BackStep() : a->NextStep();
        EXPECT_FALSE(std::isnan(state->normalizedTime()));
        EXPECT_EQ(state->normalizedTime(), 0.0f);
    }
    a->GotoFrame(4);
    EXPECT_EQ(state->normalizedTime(), 0.0f);
}

TEST_F(QVAnimatorClipTest, StateWithoutClipRemovesTheClipComponent) {
    auto* a = WithClip(1.0f);
    a->GetRuntimeController()->StateList.push_back(State("Still", {FrameClip("Body", Frames(0, 2), 24.0f, true)}));
    a->Play("Still");
    // The component is gone as soon as the new state is entered, without an engine step in
    // between, so a pointer from Ani() should not be kept across Play().
    EXPECT_EQ(a->Ani(), nullptr);
    EXPECT_EQ(a->GetClip(), nullptr);
}

TEST_F(QVAnimatorTest, DestroyingTheAnimatorDestroysItsFramePlayers) {
    controller->StateList.push_back(State("Idle", {FrameClip("Body", Frames(0, 2), 24.0f, true)}));
    auto* a = Make({"Body"});
    a->Play("Idle");
    engine::SceneObject::Destroy(a);
    // The destruction is carried out during the next engine step. Body itself survives; just the
    // frame player that the animator had put on it goes.
    engine::Engine::Step(0.01f);
    EXPECT_EQ(root->FindChild("Body")->GetComponent<GameEx::QVAnimation>(), nullptr);
}

}  // namespace
