/*
 * Checks the engine's random integers through Draw, which collects a run of Range results so that
 * two runs can be compared whole. The generator state is shared by the calls, so a test seeds it
 * before drawing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Random.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::Random;

std::vector<int> Draw(int n, int lo, int hi) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(lo, hi));
    return out;
}

class RandomTest : public lktest::EngineTest {};

TEST_F(RandomTest, SameSeedGivesTheSameNumbers) {
    Random::InitState(99);
    auto first = Draw(50, 0, 7);
    Random::InitState(99);
    EXPECT_EQ(Draw(50, 0, 7), first);
}

TEST_F(RandomTest, EngineResetRestoresTheDefaultSeed) {
    Random::InitState(Random::kDefaultSeed);
    auto first = Draw(20, -5, 5);
    engine::Engine::Reset();
    EXPECT_EQ(Draw(20, -5, 5), first);
}

TEST_F(RandomTest, NumbersStayInTheHalfOpenRangeAndReachBothEnds) {
    Random::InitState(3);
    bool low = false, high = false;
    // Five values are possible, -2 to 2, so 500 draws reach both ends with near certainty, and the
    // fixed seed repeats the outcome.
    for (int v : Draw(500, -2, 3)) {
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        low |= v == -2;
        high |= v == 2;
    }
    EXPECT_TRUE(low && high);
    EXPECT_EQ(Random::Range(4, 4), 4) << "an empty range gives its start";
}

}  // namespace
