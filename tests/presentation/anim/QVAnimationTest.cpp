// The frame player as the animator drives it: frame sequences, finish events, stepping by hand.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "presentation/anim/QVAnimation.h"
#include "presentation/anim/QVAnimator.h"
#include "tests/presentation/anim/AnimScene.h"
#include "tests/support/EngineTest.h"

namespace {

using GameEx::QVAnimation;
using GameEx::QVAnimator;
using GameEx::QVAnimatorController;

// Plays through a QVAnimator, so engine steps alone advance the frames and the tests read what the
// renderer shows.
class QVAnimationTest : public lktest::EngineTest {
protected:
    // An animator whose state "Run" plays `frames` frames on "Body" at 24 frames per second.
    QVAnimator* Animator(int frames, bool loop, float speed) {
        sprites = lktest::NumberedSprites(frames);
        auto c = std::make_shared<QVAnimatorController>();
        c->StateList.push_back(lktest::State("Run", {lktest::FrameClip("Body", sprites, 24.0f, loop)}));
        root = lktest::AnimatedObject("Mill", {"Body"});
        auto* a = root->AddComponent<QVAnimator>(c);
        a->SetSpeed(speed);
        a->Play("Run");
        // Added after Play() because entering a state is what fills the list of players; before
        // that there would be no player to listen to.
        a->AnimationList().at(0)->FinishEvent.Add([this] { ++finishes; });
        return a;
    }
    // A quarter frame first, then whole frames: every reading lies a quarter frame past a frame's
    // start, clear of the boundaries.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> shown;
        // A quarter of a 24th of a second. Reading i then lies at frame i + 0.25 for speed one and
        // at 2i + 0.5 for speed two, so rounding cannot tip it into a neighbouring frame.
        engine::Engine::Step(1.0f / 96.0f);
        shown.push_back(lktest::Shown(root, "Body"));
        for (int i = 1; i < frames; ++i) {
            engine::Engine::Step(1.0f / 24.0f);
            shown.push_back(lktest::Shown(root, "Body"));
        }
        return shown;
    }
    static std::vector<std::string> Expected(std::initializer_list<int> frames) {
        std::vector<std::string> out;
        for (int f : frames) out.push_back(std::to_string(f));
        return out;
    }

    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::SceneObject* root = nullptr;
    int finishes = 0;
};

TEST_F(QVAnimationTest, LoopingAtSpeedOneShowsEveryFrameAndFinishesOncePerCycle) {
    Animator(6, true, 1.0f);
    // The last reading is at frame 13.25, past the cycle ends at 6 and 12, hence two finishes.
    EXPECT_EQ(Run(14), Expected({0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(finishes, 2);
}

TEST_F(QVAnimationTest, LoopingAtSpeedTwoShowsEverySecondFrame) {
    Animator(6, true, 2.0f);
    // Ten readings reach frame 18.5, past 6, 12 and 18, hence three finishes although half of the
    // frames are skipped.
    EXPECT_EQ(Run(10), Expected({0, 2, 4, 0, 2, 4, 0, 2, 4, 0}));
    EXPECT_EQ(finishes, 3);
}

TEST_F(QVAnimationTest, NotLoopingStopsOnItsLastShownFrameWithOneFinish) {
    auto* a = Animator(6, false, 1.0f);
    EXPECT_EQ(Run(10), Expected({0, 1, 2, 3, 4, 5, 5, 5, 5, 5}));
    EXPECT_EQ(finishes, 1);
    // The player remains in the list after its end, because the state has no successor to replace
    // it.
    EXPECT_FALSE(a->AnimationList().at(0)->IsPlaying());
}

TEST_F(QVAnimationTest, NotLoopingAtSpeedTwoEndsAfterHalfTheTime) {
    Animator(6, false, 2.0f);
    // The readings lie at 0.5, 2.5, 4.5 and 6.5. The fourth is past the end at 6, and the player
    // keeps the last frame it showed, 4, without jumping on to 5.
    EXPECT_EQ(Run(6), Expected({0, 2, 4, 4, 4, 4}));
    EXPECT_EQ(finishes, 1);
}

// Uses the player alone, without an animator. Nothing else advances it here, so a test lets engine
// time pass and then calls DoUpdate() itself.
class QVAnimationPlayerTest : public lktest::EngineTest {
protected:
    QVAnimation* Player(int frames, float framerate, bool loop) {
        sprites = lktest::NumberedSprites(frames);
        root = lktest::AnimatedObject("Deco", {"Body"});
        auto* p = root->FindChild("Body")->AddComponent<QVAnimation>();
        // The second value is the index of the entry whose sprite the frame shows; using i makes
        // each frame show its own sprite.
        for (int i = 0; i < frames; ++i) p->keyframes->push_back({sprites[i], i});
        p->framerate = framerate;
        p->loop = loop;
        // The key frames can still be edited after this and before Play(), as one of the tests
        // below does.
        p->OnInit();
        p->FinishEvent.Add([this] { ++finishes; });
        return p;
    }
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    engine::SceneObject* root = nullptr;
    int finishes = 0;
};

TEST_F(QVAnimationPlayerTest, SeveralCyclesInOneStepFinishOnce) {
    auto* p = Player(10, 10.0f, true);
    p->Play(true);
    // At 10 frames per second this is 25 frames: two full cycles of ten and five frames more. The
    // finish event reports that cycles have ended, not how many, so it comes once.
    for (int i = 0; i < 10; ++i) engine::Engine::Step(0.25f);  // 2.5 s, advanced in one step
    p->DoUpdate();
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(lktest::Shown(root, "Body"), "5");
}

TEST_F(QVAnimationPlayerTest, SteppingByHandWrapsAndPauses) {
    auto* p = Player(10, 10.0f, true);
    p->Play(true);
    // Frame numbers wrap at the length, 12 - 10 = 2, and going to a frame pauses the player.
    p->GotoFrame(12);
    EXPECT_EQ(lktest::Shown(root, "Body"), "2");
    EXPECT_FALSE(p->IsPlaying());
    p->GotoFrame(0);
    // Steps wrap both ways: back from 0 gives 9, and forward from 9 gives 0.
    p->BackStep();
    EXPECT_EQ(lktest::Shown(root, "Body"), "9");
    p->NextStep();
    EXPECT_EQ(p->CurrentFrameIndex(), 0);
    EXPECT_EQ(lktest::Shown(root, "Body"), "0");
}

TEST_F(QVAnimationPlayerTest, JumpingInTimeReportsNoCycleUntilResumed) {
    auto* p = Player(10, 10.0f, true);
    p->Play(true);
    // Jumps over two cycle ends. They count as already reported, so the next update raises no
    // event for them.
    p->SetNormalizedTime(2.5f);
    engine::Engine::Step(0.01f);
    p->DoUpdate();
    EXPECT_EQ(finishes, 0);
    p->Pause();
    p->SetNormalizedTime(2.5f);
    // With the count forgotten, the two cycles behind the current time are new to the next update,
    // which reports them with a single event.
    p->Play(false);  // resuming forgets the reported cycles
    engine::Engine::Step(0.01f);
    p->DoUpdate();
    EXPECT_EQ(finishes, 1);
}

TEST_F(QVAnimationPlayerTest, KeyFrameNamingNoEntryLeavesTheSpriteAsItIs) {
    // Four entries, so 7 lies past the end and -1 before the start. Frames 2 and 3 then name no
    // sprite, and the one set by frame 1 has to stay.
    auto* p = Player(4, 10.0f, true);
    (*p->keyframes)[2].keywordIndex = 7;
    (*p->keyframes)[3].keywordIndex = -1;
    p->Play(true);
    for (int frame : {1, 2, 3}) {
        p->GotoFrame(frame);
        EXPECT_EQ(lktest::Shown(root, "Body"), "1") << frame;
    }
}

TEST_F(QVAnimationPlayerTest, NegativeFrameRateStartsAtTheEndAndStaysInsideTheList) {
    auto* p = Player(5, -10.0f, true);
    p->Play(true);
    EXPECT_EQ(lktest::Shown(root, "Body"), "4");
    std::vector<std::string> shown;
    for (int i = 0; i < 12; ++i) {
        // The first step goes 1.5 frames back from the end at 5, to 3.5, which shows frame 3; the
        // next reaches 2.5. Over all twelve the player moves 12.5 frames, so it wraps past the
        // start more than once and the range checks cover that too.
        engine::Engine::Step(i == 0 ? 0.15f : 0.1f);  // readings half a frame clear of the boundaries
        p->DoUpdate();
        EXPECT_GE(p->CurrentFrameIndex(), 0);
        EXPECT_LT(p->CurrentFrameIndex(), 5);
        shown.push_back(lktest::Shown(root, "Body"));
    }
    EXPECT_EQ(shown[0], "3");  // counting back from the end
    EXPECT_EQ(shown[1], "2");
}

TEST_F(QVAnimationPlayerTest, SpriteFrameModeAndUiImagesShowTheirFrames) {
    sprites = lktest::NumberedSprites(3);
    root = engine::SceneObject::Create("Icon");
    auto* img = root->AddComponent<ui::Image>();
    auto* p = root->AddComponent<QVAnimation>();
    p->mode = GameEx::QVSpriteMode::UI;
    // In this mode the sprites come from the plain frames list, and no key frames are filled in.
    p->aniMode = GameEx::QVAnimationMode::SPriteFrame;
    p->frames = sprites;
    p->framerate = 10.0f;
    p->OnInit();
    p->Play(true);
    EXPECT_EQ(img->sprite().rect.x, 0.0f);
    p->GotoFrame(2);
    // The sprites are cut 4 pixels wide, so the third starts at x = 8.
    EXPECT_EQ(img->sprite().rect.x, 8.0f);  // the third sprite's rectangle
    EXPECT_EQ(p->FramesLength(), 3);
}

TEST_F(QVAnimationPlayerTest, NoFramesDisablesAdvancing) {
    auto* p = Player(0, 10.0f, true);
    p->Play(true);
    engine::Engine::Step(0.5f);
    p->DoUpdate();
    // With an empty list there is nothing to advance, so the player switches itself off; Clear()
    // makes it ready for new frames again.
    EXPECT_FALSE(p->IsEnable());
    EXPECT_EQ(lktest::Shown(root, "Body"), "");
    p->Clear();
    EXPECT_TRUE(p->IsEnable());
}

}  // namespace
