// The value records of the sprite particles, in each of their modes, on a seeded random source;
// the shared pool and the culling proxy.
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "presentation/particle/SpriteParticleBounds.h"
#include "presentation/particle/SpriteParticlePool.h"
#include "presentation/particle/SpriteParticleValues.h"
#include "tests/presentation/light/LightScene.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace SpriteParticleSystemDefine;

class ParticleValuesTest : public lktest::EngineTest {};

// Clamping happens in the setter: -2 stays -2 in the normal range, becomes 0 in the positive one
// and 0.0001 in the non-zero one.
TEST_F(ParticleValuesTest, RangesClampWhatIsStored) {
    struct Case {
        ValueRangeEnum range;
        float stored;
    };
    for (Case c : {Case{ValueRangeEnum::Normal, -2.0f}, Case{ValueRangeEnum::PositiveNumber, 0.0f},
                   Case{ValueRangeEnum::NonZeroPositiveNumber, 0.0001f}}) {
        NormalValueType v(1.0f, 1.0f, c.range);
        v.SetValueA(-2.0f);
        EXPECT_EQ(v.ValueA(), c.stored);
    }
    ConstantsValueType raw(-3.0f, -4.0f, ValueRangeEnum::PositiveNumber);  // construction does not clamp
    EXPECT_EQ(raw.valueA, -3.0f);
    // Both constants are negative, yet the reported maximum is 0.0001, so the getter applies a
    // floor of its own on top of the raw fields.
    EXPECT_EQ(raw.GetMaxValue(), 0.0001f);
}

TEST_F(ParticleValuesTest, NormalValuesInEachMode) {
    NormalValueType v(2.0f, 6.0f, ValueRangeEnum::Normal);
    v.valueType = NormalValueTypeEnum::Constant;
    // Constant mode reads the second value, 6, and ignores both the first value and the time.
    EXPECT_EQ(v.GetValue(0.3f), 6.0f);
    v.InitCurve(2.0f, 6.0f, CurveType::MinToMax, 1.0f);
    v.valueType = NormalValueTypeEnum::Curve;
    // The second curve rises from 0 to 6 over a length of 1, so halfway it stands at 3. The curves
    // start at 0 and not at the 2 passed in, hence the minimum of 0 below.
    EXPECT_NEAR(v.GetValue(0.5f), 3.0f, 1e-5f);
    EXPECT_EQ(v.GetMinValue(), 0.0f);

    // Seeding before each run makes the draws repeatable; the second loop must call GetValue as
    // often and in the same order as the first.
    engine::Random::InitState(7);
    v.valueType = NormalValueTypeEnum::RandomBetweenTwoConstants;
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(v.GetValue(0.0f));
        EXPECT_GE(first.back(), 2.0f);
        EXPECT_LE(first.back(), 6.0f);
    }
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(v.GetValue(0.0f), first[size_t(i)]);  // the seed repeats the run
    EXPECT_EQ(v.GetMinValue(), 2.0f);
    EXPECT_EQ(v.GetMaxValue(), 6.0f);

    v.valueType = NormalValueTypeEnum::RandomBetweenTwoCurves;  // 0..2 and 0..6 at t = 1
    const float r = v.GetValue(1.0f);
    EXPECT_GE(r, 2.0f);
    EXPECT_LE(r, 6.0f);
    // A mode outside the enumeration falls through to 0 instead of keeping the last result.
    v.valueType = static_cast<NormalValueTypeEnum>(9);
    EXPECT_EQ(v.GetValue(0.5f), 0.0f);
}

TEST_F(ParticleValuesTest, CurveWithConstantsBlendsByTheParticlesOwnNumber) {
    CurveWithConstantsValueType v(1.0f, 3.0f, ValueRangeEnum::Normal);
    v.valueType = CurveWithConstantsValueTypeEnum::RandomBetweenTwoConstants;
    // A number from 0 to 1 places the particle between the constants: 1 + (3 - 1) * 0.5 = 2. A
    // negative one, as in the call below, asks for a fresh random draw instead.
    EXPECT_EQ(v.GetValue(0.0f, 0.5f), 2.0f);
    engine::Random::InitState(1);
    const float random = v.GetValue(0.0f, -1.0f);
    EXPECT_GE(random, 1.0f);
    EXPECT_LE(random, 3.0f);
    v.valueType = CurveWithConstantsValueTypeEnum::Curve;
    EXPECT_EQ(v.GetValue(0.7f, 0.0f), 3.0f);
}

TEST_F(ParticleValuesTest, ColoursAndGradients) {
    StartColorValueType s;
    EXPECT_EQ(s.GetValue(0.0f), glm::vec4(1.0f));
    s.colorA = {0, 0, 0, 0};
    s.colorB = {1, 0.5f, 0, 1};
    s.valueType = StartColorValueTypeEnum::RandomBetweenTwoColors;
    engine::Random::InitState(3);
    const glm::vec4 c = s.GetValue(0.0f);
    EXPECT_NEAR(c.g, c.r * 0.5f, 1e-5f);  // one draw blends every channel
    // A colour has no single largest number, so asking for one is treated as a programming error
    // and throws. The gradient record below answers the same question with -1.
    EXPECT_THROW(s.GetMaxValue(), std::logic_error);

    ColorGradientValueType g;
    g.valueType = ColorGradientValueTypeEnum::RandomBetweenTwoGradients;
    g.gradientA = engine::Gradient::Constant({0, 0, 0, 1});
    g.gradientB = engine::Gradient::Constant({1, 1, 1, 1});
    // A particle's colour over its life blends by its own number, the same every frame.
    EXPECT_EQ(g.GetValue(0.2f, 0.25f), glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(g.GetValue(0.9f, 0.25f), glm::vec4(0.25f, 0.25f, 0.25f, 1.0f));
    EXPECT_EQ(g.GetMaxValue(), -1.0f);
}

TEST_F(ParticleValuesTest, RotationSpeedsPerAxis) {
    SeparateAxesValueType r;
    r.valueType = NormalValueTypeEnum::RandomBetweenTwoConstants;
    r.valueZA = 10.0f;
    r.valueZB = 30.0f;
    // A particle number of 0 means no rotation at all; it does not give the lower constant, 10.
    // The next line shows the usual blend, 10 + (30 - 10) * 0.5 = 20.
    EXPECT_EQ(r.GetValue(0.0f, 0.0f), glm::vec3(0.0f));
    EXPECT_EQ(r.GetValue(0.0f, 0.5f), glm::vec3(0.0f, 0.0f, 20.0f));
    r.valueType = NormalValueTypeEnum::RandomBetweenTwoCurves;
    EXPECT_EQ(r.GetValue(0.5f, -1.0f), glm::vec3(0.0f));
    r.valueType = NormalValueTypeEnum::Constant;
    // Constant mode uses the second value, 30, as the speed: 30 * 2.0 = 60 is taken off 90 and
    // leaves 30. The angle is wound back, so that the particle arrives at 90 when its skipped time
    // has passed.
    EXPECT_EQ(r.GetPrewarmAngle({0, 0, 90}, 0.5f, 2.0f, 0.0f), glm::vec3(0, 0, 30));
}

TEST_F(ParticleValuesTest, PreSamplingRefillsTheCachesAndPrewarmGuardsShortOnes) {
    SeparateAxesValueType r;
    r.valueType = NormalValueTypeEnum::Curve;
    r.valueCurveZB = FlatCurve(10.0f);
    r.PreSampling();
    r.PreSampling();  // a second play samples again instead of appending
    // Eleven samples after two calls; appending would have left 22 and shifted every lookup made
    // by index.
    EXPECT_EQ(r.curveCacheList.size(), 11u);
    EXPECT_EQ(r.GetPrewarmAngle({0, 0, 0}, 0.5f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, -10.0f));
    // Two samples no longer reach as far as 0.5, and the angle must then come back as it was given
    // instead of being read from beyond the list.
    r.curveCacheList.resize(2);
    EXPECT_EQ(r.GetPrewarmAngle({0, 0, 5}, 0.5f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 5.0f));
    EXPECT_EQ(r.GetPrewarmAngle({0, 0, 5}, 1.5f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 5.0f));  // beyond the samples
}

TEST_F(ParticleValuesTest, TheSpriteSheetPicksByFrame) {
    TextureSheetAnimationValueType sheet;
    sheet.valueType = NormalValueTypeEnum::Constant;
    sheet.valueB = 5.0f;
    EXPECT_EQ(sheet.GetSprite(0.0f, 0.0f), nullptr);
    // The sprites get different sizes, 4 to 7, so that the comparison of sizes below can tell
    // which one was used.
    for (int i = 0; i < 4; ++i) sheet.spriteList.push_back(lktest::SolidSprite({255, 0, 0, 255}, 4 + i));
    // Frame 5 with four sprites wraps round to index 1.
    EXPECT_EQ(sheet.GetSprite(0.0f, 0.0f), sheet.spriteList[1]);
    EXPECT_EQ(sheet.GetSpriteSize(), sheet.spriteList[3]->size());
    EXPECT_FLOAT_EQ(sheet.GetMaxIndex(), 4.9996f);
}

TEST_F(ParticleValuesTest, ThePoolGrowsOneByOneAndNeverRunsDry) {
    SpriteParticlePool* pool = SpriteParticlePool::Instance();
    EXPECT_EQ(pool->sceneObject()->name(), "SpriteParticlePool");
    EXPECT_EQ(pool->transform().position(), glm::vec3(10000.0f, 10000.0f, -10000.0f));
    StepFrames(1);
    // The first stock is made by the first frame, not by Instance() alone, so the step above has
    // to come before the count.
    EXPECT_EQ(pool->createdCount(), 200);
    std::vector<SpriteParticlePoolObject> taken;
    for (int i = 0; i < 201; ++i) {
        taken.push_back(pool->GetObject());
        ASSERT_TRUE(taken.back().trans);
        ASSERT_TRUE(taken.back().spriteRenderer);
    }
    // 201 objects are out and one waits in the queue. The pool makes a new object while it still
    // has one to hand over, so a caller is never left with an empty record.
    EXPECT_EQ(pool->createdCount(), 202);
    for (auto& t : taken) pool->ReleaseObject(&t);
    EXPECT_EQ(pool->queuedCount(), 202u);  // never shrinks
    // The records are read after their release, which works because ReleaseObject leaves their
    // handles in place. A returned object is switched off and white, ready for its next owner.
    EXPECT_FALSE(taken[0].trans->activeSelf());
    EXPECT_EQ(taken[0].spriteRenderer->color, glm::vec4(1.0f));
}

TEST_F(ParticleValuesTest, ThePoolDropsRecordsOfDestroyedObjects) {
    SpriteParticlePool* pool = SpriteParticlePool::Instance();
    SpriteParticlePoolObject a = pool->GetObject();
    engine::SceneObject::Destroy(a.trans.get());
    // The step lets the destruction take effect, so that the record now points to an object that
    // is gone.
    StepFrames(1);
    pool->ReleaseObject(&a);
    EXPECT_TRUE(log().Contains("??"));
    pool->ReleaseObject(nullptr);
    // A null record is reported with a message of its own, different from the one for a destroyed
    // object, and only once.
    EXPECT_EQ(log().CountExact("?"), 1);
}

TEST_F(ParticleValuesTest, ProxyBoundsFitTheParticlesAndResetWhenEmptyOrFlat) {
    auto* b = engine::SceneObject::Create("Bounds")->AddComponent<SpriteParticleBounds>();
    b->SetBounds({-1.0f, -2.0f, 3.0f, 4.0f}, {0.5f, 1.0f});
    // m = 1: left/right grow by 1.05, down/up by 1.1.
    EXPECT_NEAR(b->transform().position().x, 1.0f, 1e-5f);
    EXPECT_NEAR(b->transform().position().y, 1.0f, 1e-5f);
    // Across, -1 to 3 becomes -2.05 to 4.05, which is 6.1 wide around 1. Upwards, -2 to 4 becomes
    // -3.1 to 5.1, which is 8.2 high, also around 1. Growing both sides equally keeps the centre.
    EXPECT_NEAR(b->MySpriteRenderer()->size.x, 6.1f, 1e-5f);
    EXPECT_NEAR(b->MySpriteRenderer()->size.y, 8.2f, 1e-5f);
    EXPECT_EQ(b->MySpriteRenderer()->drawMode, render::SpriteDrawMode::Sliced);

    // Minimum above maximum is what a search for the extremes holds before it has seen any
    // particle. It must collapse the proxy to nothing instead of giving it a huge or negative
    // size.
    b->SetBounds({9999999.0f, 9999999.0f, -9999999.0f, -9999999.0f}, {1.0f, 1.0f});
    EXPECT_EQ(b->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(b->MySpriteRenderer()->size, glm::vec2(0.0f));

    b->SetTransScale({0.0f, 1.0f, 1.0f});
    b->SetBounds({0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f});  // no division by the zero scale
    EXPECT_EQ(b->MySpriteRenderer()->size, glm::vec2(0.0f));
}

}  // namespace
