// The sprite particle system: emission counted from game time over fixed steps (looping,
// non-looping, bursts, a hitch frame, pre-warm), the states, the invisible pause.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "presentation/particle/SpriteParticleSystem.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace SpriteParticleSystemDefine;
// Sixteen steps make exactly one second, which is how the frame counts in these tests turn into
// times: 8 steps are 0.5 s, 40 steps are 2.5 s.
constexpr float kDt = 1.0f / 16.0f;  // exact in binary, so slot times compare exactly

// Gives each test a tagged main camera that sees the origin and a helper for a quiet emitter. The
// camera matters even where no test looks at a picture, because an emitter out of its view pauses
// itself.
class ParticleSystemTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // With a smaller cap a single step of 2.5 or 3 seconds would be cut short and the hitch
        // tests would count too few slots.
        engine::Time::maximumDeltaTime = 10.0f;  // hitch frames keep their whole length
        cameraObj = engine::SceneObject::Create("Main Camera");
        cameraObj->SetTag("MainCamera");
        cameraObj->transform().SetPosition({0.0f, 0.0f, -10.0f});
        cameraObj->AddComponent<engine::Camera>();
    }
    // An emitter that has started (and been seen) but not played.
    SpriteParticleSystem* Emitter(float rate, float lifetime = 100.0f) {
        auto* s = engine::SceneObject::Create("Effect")->AddComponent<SpriteParticleSystem>();
        s->playOnAwake = false;
        s->SetRateOverTime(rate);
        // Both ends of the range are equal, so the lifetime is the same in whichever mode the
        // value is read. The default of 100 s outlasts every test that doesn't pass its own, so
        // particle counts there are births only.
        s->startLifetime = NormalValueType(lifetime, lifetime, ValueRangeEnum::NonZeroPositiveNumber);
        s->startSpeed = NormalValueType(0.0f, 0.0f, ValueRangeEnum::Normal);
        s->maxParticles = 1000;
        s->textureSheetAnimation.isOn = false;
        // This frame lets the component start before the test calls Play. It also moves the game
        // clock on by one kDt, so effect time runs one step behind engine::Time::time.
        StepFrames(1, kDt);
        return s;
    }
    // The arguments are ordered by how often a test sets them; the record itself wants time,
    // count, cycles, interval, probability. Keep the two orders apart when adding a field.
    static BurstsStruct Burst(float time, uint32_t count, float probability = 1.0f, float interval = 0.0f,
                              uint32_t cycles = 0) {
        return {time, count, cycles, interval, probability};
    }
    engine::SceneObject* cameraObj = nullptr;
};

// A rate of 8 puts a slot every 0.125 s. Sixteen steps of 1/16 s give 8 particles, and four steps
// of 1/4 s cover another second and must add the same 8.
TEST_F(ParticleSystemTest, LoopingRateEmitsItsCountPerSecondWhateverTheFrameRate) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->Play();
    StepFrames(16, kDt);
    EXPECT_EQ(s->particles().size(), 8u);
    StepFrames(4, kDt * 4.0f);  // a quarter of the frames, the same time
    EXPECT_EQ(s->particles().size(), 16u);
}

TEST_F(ParticleSystemTest, AHitchFrameEmitsTheSkippedSlotsWithTheirAges) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->startSpeed = NormalValueType(1.0f, 1.0f, ValueRangeEnum::Normal);
    s->shape = ShapeEnum::Cone2D;
    // Without a radius each particle starts at the emitter itself, so its height is purely speed
    // times age: 1 * 0.375 for the oldest.
    s->radius = 0.0f;
    s->Play();
    StepFrames(1, 0.5f);
    ASSERT_EQ(s->particles().size(), 4u);
    // Each particle already flew for its own age (0.375, 0.25, 0.125, 0), straight up the cone.
    std::vector<float> heights;
    for (auto& p : s->particles()) heights.push_back(p.sppo.trans->transform().position().y);
    // Sorted so that the check does not depend on the order in which the slots of one frame were
    // emitted.
    std::sort(heights.begin(), heights.end());
    EXPECT_NEAR(heights[0], 0.0f, 1e-5f);
    EXPECT_NEAR(heights[3], 0.375f, 1e-5f);
}

TEST_F(ParticleSystemTest, WhollySkippedCyclesEmitNoExtraSlot) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->Play();
    // 2.5 s at 8 per second is 20. A slot counted both at the end of one cycle and at the start of
    // the next would push the number above that.
    StepFrames(1, 2.5f);
    EXPECT_EQ(s->particles().size(), 20u);
}

TEST_F(ParticleSystemTest, NonLoopingStopsEmittingAfterItsDuration) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->looping = false;
    s->SetDuration(2.0f);
    s->Play();
    // 2.5 s, so half a second runs past the duration. The particles live 100 s, which is why the
    // effect has stopped emitting and yet still counts as playing.
    StepFrames(40, kDt);
    EXPECT_EQ(s->particles().size(), 15u);  // slots 0.125 .. 1.875; the one at the very end is not in the cycle
    EXPECT_FALSE(s->IsEmitting());
    EXPECT_TRUE(s->IsPlaying());
}

TEST_F(ParticleSystemTest, NonLoopingHitchCountsItsSlotsBackFromItsOwnDuration) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->looping = false;
    s->SetDuration(2.0f);
    s->Play();
    // The frame ends a whole second after the effect's own end. Slots must be measured from 2.0
    // and not from 3.0, giving the same 15 as the run in small steps.
    StepFrames(1, 3.0f);
    EXPECT_EQ(s->particles().size(), 15u);
}

TEST_F(ParticleSystemTest, NonLoopingEndsWhenItsLastParticleDies) {
    SpriteParticleSystem* s = Emitter(8.0f, 0.5f);
    s->looping = false;
    s->SetDuration(2.0f);
    s->Play();
    // Two seconds, exactly the duration: emission is over, while the youngest particles still have
    // some of their 0.5 s to live.
    StepFrames(32, kDt);
    EXPECT_FALSE(s->IsEmitting());
    // The last particle, born at 1.875, dies at 2.375.
    for (int i = 0; i < 40 && !s->particles().empty(); ++i) StepFrames(1, kDt);
    EXPECT_TRUE(s->particles().empty());
    // The extra kDt is the frame that Emitter stepped before Play, so 2.375 s of effect time reads
    // as 2.4375 on the game clock.
    EXPECT_NEAR(engine::Time::time, 2.375 + kDt, 1e-6);
    EXPECT_TRUE(s->IsPlaying());
    // The state changes one frame after the list has emptied: with the last particle just gone the
    // effect still says it is playing, and the next frame finds nothing left and stops it.
    StepFrames(1, kDt);
    EXPECT_TRUE(s->IsStopped());
    EXPECT_FALSE(s->IsAlive());
}

// A rate of 0 leaves the burst as the only source. A burst time that falls on a frame border could
// be counted in both neighbouring frames or in neither; five particles per one-second cycle rule
// out both.
TEST_F(ParticleSystemTest, BurstsFireOncePerCycleEvenWhenAFrameHitsTheirTime) {
    SpriteParticleSystem* s = Emitter(0.0f);
    s->SetDuration(1.0f);
    s->burstList = {Burst(0.5f, 5)};
    s->Play();
    StepFrames(16, kDt);  // frame 8 lands exactly on 0.5
    EXPECT_EQ(s->particles().size(), 5u);
    StepFrames(16, kDt);
    EXPECT_EQ(s->particles().size(), 10u);
}

TEST_F(ParticleSystemTest, BurstsWithProbabilityZeroNeverFire) {
    SpriteParticleSystem* s = Emitter(0.0f);
    s->SetDuration(1.0f);
    s->burstList = {Burst(0.5f, 5, 0.0f)};
    s->Play();
    StepFrames(40, kDt);
    EXPECT_TRUE(s->particles().empty());
}

TEST_F(ParticleSystemTest, ABurstWithoutAnIntervalRepeatsOnce) {
    SpriteParticleSystem* s = Emitter(0.0f);
    s->SetDuration(1.0f);
    // Two ways to have no usable interval: zero with 0 cycles, and a negative one with 4 cycles.
    // Each burst fires a single time, so the cycle gives 3 + 2 = 5 and the 4 has no effect.
    s->burstList = {Burst(0.25f, 3, 1.0f, 0.0f, 0), Burst(0.25f, 2, 1.0f, -1.0f, 4)};
    s->Play();
    StepFrames(16, kDt);
    EXPECT_EQ(s->particles().size(), 5u);
}

TEST_F(ParticleSystemTest, RepeatedBurstsFireAtEachInterval) {
    SpriteParticleSystem* s = Emitter(0.0f);
    s->SetDuration(1.0f);
    // Here 0 cycles together with a real interval means repeating until the cycle ends.
    s->burstList = {Burst(0.0f, 1, 1.0f, 0.25f, 0)};  // 0, 0.25, 0.5, 0.75
    s->Play();
    // Fifteen steps reach 0.9375 s, past the last repeat at 0.75 but still inside cycle 0.
    StepFrames(15, kDt);
    EXPECT_EQ(s->particles().size(), 4u);
    // The long frame ends at 2.9375 s. Cycle 2 has then passed its bursts at 2.0, 2.25, 2.5 and
    // 2.75, so the total is 4 + 4 + 4.
    StepFrames(1, 2.0f);  // the rest of cycle 0 (none), cycle 1 skipped whole (four), cycle 2 so far (four)
    EXPECT_EQ(s->particles().size(), 12u);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsABurst) {
    SpriteParticleSystem* s = Emitter(0.0f);
    // The burst asks for 100 and is cut to the room that is left, rather than being dropped as a
    // whole.
    s->maxParticles = 50;
    s->burstList = {Burst(0.0f, 100)};
    s->Play();
    StepFrames(2, kDt);
    EXPECT_EQ(s->particles().size(), 50u);
}

TEST_F(ParticleSystemTest, PrewarmStartsAsIfTheEffectHadRun) {
    // At 8 per second and a life of 1 s a running effect holds 8 particles at a time. Pre-warm
    // must show that full set on its first frame, where a plain start would show none after 1/16
    // s.
    SpriteParticleSystem* s = Emitter(8.0f, 1.0f);
    s->prewarm = true;
    s->Play();
    StepFrames(1, kDt);
    EXPECT_EQ(s->particles().size(), 8u);
}

TEST_F(ParticleSystemTest, AnEffectStartedOffScreenWaitsAndThenSkipsThePausedTime) {
    SpriteParticleSystem* s = Emitter(8.0f, 2.0f);
    s->Play();
    StepFrames(8, kDt);
    ASSERT_EQ(s->particles().size(), 4u);
    // Far enough sideways that the emitter is out of the camera's view; the effect notices this by
    // itself, without a call to Pause.
    cameraObj->transform().SetPosition({100.0f, 0.0f, -10.0f});
    StepFrames(1, kDt);
    EXPECT_TRUE(s->IsPaused());
    EXPECT_TRUE(s->IsInvisiblePaused());
    StepFrames(16, kDt);  // a second off screen: nothing moves, nothing is born or dies
    EXPECT_EQ(s->particles().size(), 4u);

    cameraObj->transform().SetPosition({0.0f, 0.0f, -10.0f});
    StepFrames(1, kDt);
    EXPECT_TRUE(s->IsPlaying());
    // Each particle records how long it was held, so that its age can be reckoned without that
    // time. The tolerance is one step, as the pause begins and ends on frame borders.
    for (auto& p : s->particles()) EXPECT_NEAR(p.pausedLength, 1.0f, kDt + 1e-4f);
    StepFrames(16, kDt);  // the first four are 1.5 s old in play time: all alive, four more born
    EXPECT_EQ(s->particles().size(), 12u);
}

TEST_F(ParticleSystemTest, PausingKeepsEveryParticlesRemainingLife) {
    SpriteParticleSystem* s = Emitter(8.0f, 1.0f);
    s->Play();
    StepFrames(8, kDt);
    const size_t before = s->particles().size();
    s->Pause();
    // Three seconds of pause against a life of 1 s: if paused time counted as age, all the
    // particles would be gone on the first frame after Play.
    StepFrames(48, kDt);
    s->Stop(1);  // a game pause is not ended by a soft stop
    EXPECT_TRUE(s->IsPaused());
    s->Play();
    StepFrames(1, kDt);
    EXPECT_GE(s->particles().size(), before);
}

TEST_F(ParticleSystemTest, StopZeroClearsAndReturnsTheObjects) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->Play();
    StepFrames(16, kDt);
    // Read just before the stop, because the queue's length depends on how many objects the pool
    // has made. Only the difference of 8, one per living particle, is fixed.
    const size_t queued = SpriteParticlePool::Instance()->queuedCount();
    s->Stop(0);
    EXPECT_TRUE(s->particles().empty());
    EXPECT_TRUE(s->IsStopped());
    EXPECT_EQ(SpriteParticlePool::Instance()->queuedCount(), queued + 8);
}

TEST_F(ParticleSystemTest, ConeAnglesAreDegreesAndAFlatConeHasNoNaN) {
    SpriteParticleSystem* s = Emitter(0.0f);
    s->shape = ShapeEnum::Cone2D;
    s->cone2DAngle = 45.0f;
    s->radius = 0.0f;
    s->startSpeed = NormalValueType(1.0f, 1.0f, ValueRangeEnum::Normal);
    s->burstList = {Burst(0.0f, 20)};
    s->Play();
    StepFrames(1, kDt);
    for (auto& p : s->particles()) {
        // The y part of a unit direction is the cosine of its angle from straight up, so within 45
        // degrees it is at least 0.7071. Taking 45 as radians would scatter directions below that.
        EXPECT_GE(p.moveDirection.y, std::cos(45.0f * 3.14159265f / 180.0f) - 1e-4f);
        EXPECT_NEAR(glm::length(p.moveDirection), 1.0f, 1e-4f);
    }
    SpriteParticleSystem* flat = Emitter(0.0f);
    flat->shape = ShapeEnum::Cone2D;
    flat->radius = 0.0f;  // with no speed and no radius the cone is a point
    flat->burstList = {Burst(0.0f, 3)};
    flat->Play();
    StepFrames(1, kDt);
    // Normalising a vector of zero length would give NaN, which equals nothing, itself included.
    // The exact comparison with zero therefore also catches that.
    for (auto& p : flat->particles()) EXPECT_EQ(p.moveDirection, glm::vec3(0.0f));
}

TEST_F(ParticleSystemTest, TheProxyFollowsTheParticles) {
    SpriteParticleSystem* s = Emitter(8.0f);
    s->shape = ShapeEnum::Circle;
    s->radius = 2.0f;
    s->circleRadiusThickness = 0.0f;  // on the rim
    s->Play();
    StepFrames(32, kDt);
    // The bounds are read as left, bottom, right, top in x, y, z, w. Motionless particles on a rim
    // of radius 2 can't lie outside -2 to 2.
    const glm::vec4 b = s->bounds();
    EXPECT_GE(b.z - b.x, 0.0f);
    EXPECT_LE(b.z, 2.0f + 1e-4f);
    EXPECT_GE(b.x, -2.0f - 1e-4f);
}

}  // namespace
