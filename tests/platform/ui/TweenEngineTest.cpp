/*
 * Drives the tween engine through whole simulated frames and checks values, callbacks and handles
 * after them. Tests start tweens between frames, advance the clock with Step or StepFrames, mostly
 * by 0.25 s, and then compare exact progress, so the expected numbers follow from frame count
 * times frame length. Progress reaches the tests through setter lambdas, through the fixture's
 * shared v, or through the transforms and images being moved. Completion is counted in local
 * integers, which shows both missing and repeated callbacks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/tween/TweenEngine.h"
#include "tests/platform/ui/UiFixture.h"

using ui::LoopType;
using ui::Tween;
using ui::TweenEngine;

namespace {

class TweenEngineTest : public lktest::UiTest {
protected:
    // A tween of 1 s whose eased progress lands in `v`; made between frames, so it moves from
    // the first frame on.
    Tween Probe(float duration = 1.0f) {
        return TweenEngine::To(duration, [this](float e) { v = e; });
    }
    // The start value lies outside the 0 to 1 progress range, so reading -1 means that the setter
    // has not run yet.
    float v = -1.0f;
};

// The expected positions for two loops of 0.5 s over a span of 2, two frames to a loop. The last
// two entries lie past the end and check that the value rests where the final loop left it: 2 for
// Restart, 0 for Yoyo, 4 for Incremental.
struct LoopCase {
    LoopType type;
    std::vector<float> expected;  // after each 0.25 s frame
};

TEST_F(TweenEngineTest, LoopsOfEachType) {
    const float kSpan = 2.0f;
    for (const LoopCase& c : std::vector<LoopCase>{
             {LoopType::Restart, {1.0f, 2.0f, 1.0f, 2.0f, 2.0f, 2.0f}},
             {LoopType::Yoyo, {1.0f, 2.0f, 1.0f, 0.0f, 0.0f, 0.0f}},
             {LoopType::Incremental, {1.0f, 2.0f, 3.0f, 4.0f, 4.0f, 4.0f}},
         }) {
        auto* obj = engine::SceneObject::Create("Mover");
        int done = 0;
        TweenEngine::LocalMoveX(*obj, kSpan, 0.5f).SetLoops(2, c.type).OnComplete([&] { ++done; });
        for (size_t i = 0; i < c.expected.size(); ++i) {
            engine::Engine::Step(0.25f);
            EXPECT_NEAR(obj->transform().localPosition().x, c.expected[i], 1e-4f)
                << "loop type " << int(c.type) << ", frame " << i;
        }
        // The callback belongs to the whole tween: once for both loops, and not again in the two
        // frames after the end.
        EXPECT_EQ(done, 1);
        engine::SceneObject::Destroy(obj);
    }
}

TEST_F(TweenEngineTest, EndlessLoopsNeverComplete) {
    int done = 0;
    Tween t = Probe(0.5f).SetLoops(-1).OnComplete([&] { ++done; });
    // Ten seconds in all, which is twenty rounds of the 0.5 s tween.
    StepFrames(40, 0.25f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(done, 0);
    // Endless loops have no total length, and -1 stands for that.
    EXPECT_EQ(t.FullDuration(), -1.0);
}

TEST_F(TweenEngineTest, DelayAndEasingShapeTheValue) {
    Tween t = Probe().SetDelay(0.5f).SetEase(engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}));  // smooth step
    engine::Engine::Step(0.25f);
    EXPECT_FLOAT_EQ(v, -1.0f);  // still in the delay
    StepFrames(2, 0.25f);
    // After 0.75 s, 0.5 s of it delay, the tween is a quarter through: 3 * 0.25^2 - 2 * 0.25^3 =
    // 0.15625.
    EXPECT_NEAR(v, 0.15625f, 1e-5f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenEngineTest, KillStopsWithoutCompletionAndCompleteKillRunsIt) {
    int killed = 0, completed = 0;
    Tween a = Probe().OnComplete([&] { ++killed; });
    Tween b = TweenEngine::To(1.0f, [](float) {}).OnComplete([&] { ++completed; });
    engine::Engine::Step(0.25f);
    a.Kill();
    b.Kill(true);
    // Two more seconds would carry a 1 s tween past its end, so a callback still waiting would
    // show up here.
    StepFrames(8, 0.25f);
    EXPECT_EQ(killed, 0);
    EXPECT_FLOAT_EQ(v, 0.25f);  // stayed where it was
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenEngineTest, KillByIdAndByTarget) {
    auto* obj = engine::SceneObject::Create("Target");
    Tween byId = Probe().SetId(42);
    Tween move = TweenEngine::Move(*obj, {1, 1, 1}, 1.0f);
    Tween scale = TweenEngine::Scale(*obj, {2, 2, 2}, 1.0f);
    Tween other = Probe().SetId(7);
    EXPECT_EQ(TweenEngine::Kill(42), 1);
    // Move and Scale were given no id or target here; they are found by the instance id of the
    // object they act on.
    EXPECT_EQ(TweenEngine::KillTarget(obj->GetInstanceID()), 2);
    EXPECT_FALSE(byId.IsActive());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsPlaying());
    EXPECT_EQ(TweenEngine::playingCount(), 1);
}

// Slots are recycled, so an index alone does not identify a tween. A handle kept from a finished
// tween must not reach the new one in the same slot, even though both report the same index.
TEST_F(TweenEngineTest, DeadHandleIsANoOpAfterItsSlotIsReused) {
    int first = 0, second = 0;
    Tween old = Probe(0.25f).OnComplete([&] { ++first; });
    engine::Engine::Step(0.25f);  // completes and disposes of itself
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(old.IsActive());
    Tween fresh = TweenEngine::To(1.0f, [](float) {}).OnComplete([&] { ++second; });
    EXPECT_EQ(fresh.index(), old.index());  // the slot came back
    old.Kill();
    // If this got through to the new tween, its delay would be 5 s and a later completion would
    // raise first to 101.
    old.SetDelay(5.0f).OnComplete([&] { first += 100; });
    EXPECT_TRUE(fresh.IsPlaying());
    EXPECT_EQ(fresh.delay(), 0.0f);
    StepFrames(4, 0.25f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    Tween none;
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenEngineTest, UnscaledTimeRunsUnderATimeScaleOfZero) {
    engine::Time::timeScale = 0.0f;
    float scaled = -1.0f;
    Tween u = Probe().SetUpdate(true);
    Tween s = TweenEngine::To(1.0f, [&](float e) { scaled = e; });
    StepFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The scaled tween is still visited and writes its starting progress of 0 over the -1; it just
    // gains no time.
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_TRUE(s.IsPlaying());
    // The time scale is static state, so it is put back before the test ends.
    engine::Time::timeScale = 1.0f;
    (void)u;
}

TEST_F(TweenEngineTest, SequenceKeepsMembersDelaysAndCompletesAfterTheLast) {
    std::vector<float> a, b;
    int done = 0;
    ui::Sequence seq = TweenEngine::CreateSequence();
    seq.Insert(0.0f, TweenEngine::To(0.5f, [&](float e) { a.push_back(e); }));
    seq.Insert(0.0f, TweenEngine::To(0.5f, [&](float e) { b.push_back(e); }).SetDelay(0.5f));
    seq.OnComplete([&] { ++done; });  // bound after creation
    EXPECT_EQ(seq.memberCount(), 2);
    // The second member starts at 0 but brings its own 0.5 s delay, so the sequence lasts 0.5 +
    // 0.5 = 1 s.
    EXPECT_DOUBLE_EQ(seq.FullDuration(), 1.0);
    StepFrames(4, 0.25f);
    EXPECT_EQ(a, (std::vector<float>{0.5f, 1.0f}));
    // No call at 0.25 s, inside the delay; the frame at 0.5 s lands just on its end and writes 0.
    // The first member in turn gets no calls after its 1.
    EXPECT_EQ(b, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(TweenEngine::activeCount(), 0);
}

TEST_F(TweenEngineTest, KilledSequenceKillsItsMembersWithoutCallbacks) {
    int done = 0, memberDone = 0;
    ui::Sequence seq = TweenEngine::CreateSequence();
    Tween m = Probe().OnComplete([&] { ++memberDone; });
    seq.Insert(0.0f, m).OnComplete([&] { ++done; });
    engine::Engine::Step(0.25f);
    seq.Kill();
    StepFrames(8, 0.25f);
    EXPECT_FALSE(m.IsActive());
    EXPECT_EQ(done + memberDone, 0);
    EXPECT_FLOAT_EQ(v, 0.25f);
}

// The callback changes the set of tweens while the engine is stepping through it. The kill must
// hold at once, and the tween started inside must finish its 0.25 s by the end of the next frame.
TEST_F(TweenEngineTest, CallbackMayStartAndKillTweensDuringTheWalk) {
    int second = 0;
    Tween other = Probe(5.0f);
    TweenEngine::To(0.25f, [](float) {}).OnComplete([&] {
        other.Kill();
        TweenEngine::To(0.25f, [](float) {}).OnComplete([&] { ++second; });
    });
    engine::Engine::Step(0.25f);
    EXPECT_FALSE(other.IsActive());
    engine::Engine::Step(0.25f);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenEngineTest, ValueTweensReadTheirStartWhenTheyFirstPlay) {
    ui::RectTransform* canvas = MakeCanvas("Canvas", 0.0f);
    ui::RectTransform* el = MakeElement("El", canvas);
    auto* image = el->sceneObject()->AddComponent<ui::Image>();
    image->SetColor({1, 0, 0, 0});
    TweenEngine::Fade(*image, 1.0f, 1.0f).SetDelay(0.5f);
    TweenEngine::AnchorPos3D(*el, {100, 0, 0}, 1.0f);
    TweenEngine::LocalRotate(*el->sceneObject(), {0, 0, 360}, 1.0f);
    image->SetColor({1, 0, 0, 0.5f});  // changed before the fade starts
    StepFrames(3, 0.25f);
    // The fade starts from the alpha of 0.5 found when its delay ends, not from the 0 at creation,
    // and is a quarter through: 0.625.
    EXPECT_NEAR(image->color().a, 0.5f + 0.5f * 0.25f, 1e-4f);
    EXPECT_EQ(image->color().r, 1.0f);
    EXPECT_NEAR(el->anchoredPosition().x, 75.0f, 1e-3f);
    // Three quarters of a full turn. The target of 360 is the same orientation as the start, so
    // the angle itself has to be interpolated. Adding 360 before fmod makes -90 and 270 compare
    // alike.
    EXPECT_NEAR(std::fmod(el->sceneObject()->transform().localEulerAngles().z + 360.0f, 360.0f), 270.0f, 1e-2f);
}

}  // namespace
