// The headless loop's frame clock on a fake steady clock: paced frames keep to their slots of
// real time and report the time that really passed; unpaced frames never wait.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct FakeClock {
    double now = 100.0;
    std::vector<double> sleeps;
    app::FramePacer Pacer(double fps, bool paced) {
        return app::FramePacer(
            fps, paced, [this] { return now; },
            [this](double s) {
                sleeps.push_back(s);
                now += s;
            });
    }
};

TEST(FramePacer, PacedFramesWaitForTheirSlotAndReportTheRealFrameTime) {
    FakeClock clock;
    auto pacer = clock.Pacer(50.0, true);
    EXPECT_FLOAT_EQ(pacer.NextFrame(), 0.02f);  // the first frame counts as one nominal frame
    clock.now += 0.005;                          // a quick frame: the rest of its slot is waited
    EXPECT_FLOAT_EQ(pacer.NextFrame(), 0.02f);
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_NEAR(clock.sleeps[0], 0.015, 1e-9);
    clock.now += 0.02;  // a frame that used all of its slot: no wait
    EXPECT_NEAR(pacer.NextFrame(), 0.02, 1e-6);
    EXPECT_EQ(clock.sleeps.size(), 1u);
}

TEST(FramePacer, ALongFrameIsReportedAsItWasAndNotMadeUpForByShortOnes) {
    FakeClock clock;
    auto pacer = clock.Pacer(50.0, true);
    pacer.NextFrame();
    clock.now += 0.5;  // a hitch of half a second
    EXPECT_NEAR(pacer.NextFrame(), 0.5, 1e-6);
    clock.now += 0.001;
    // The next frame keeps a whole slot after the hitch instead of running at once to catch up.
    EXPECT_NEAR(pacer.NextFrame(), 0.02, 1e-6);
    ASSERT_FALSE(clock.sleeps.empty());
    EXPECT_NEAR(clock.sleeps.back(), 0.019, 1e-9);
}

TEST(FramePacer, UnpacedFramesNeverWaitAndTakeTheNominalFrameTime) {
    FakeClock clock;
    auto pacer = clock.Pacer(60.0, false);
    for (int i = 0; i < 5; ++i) {
        clock.now += 1.0;
        EXPECT_FLOAT_EQ(pacer.NextFrame(), static_cast<float>(1.0 / 60.0));
    }
    EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
