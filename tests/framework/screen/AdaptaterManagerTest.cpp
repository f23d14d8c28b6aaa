/*
 * Checks how a device size and a safe area become a scaling match, a side inset and a usable
 * rectangle. The tests set up the simulated Display, then read the results from the shared
 * AdaptaterManager, which measures when it is created and once more in the next frame. After that,
 * display changes go unnoticed until a new measurement is requested. A test therefore sets the
 * display before the first Instance() call, or steps a frame or asks again afterwards.
 */
#include "framework/screen/AdaptaterManager.h"

#include "platform/display/Display.h"
#include "tests/support/EngineTest.h"

using engine::Display;
using engine::Rect;

namespace {

class AdaptaterManagerTest : public lktest::EngineTest {};

struct MatchCase {
    int width, height;
    float match;
};

TEST_F(AdaptaterManagerTest, MatchesTheHeightUnlessTheHeightHoldsMoreWholeDesignsThanTheWidth) {
    // The two counts are whole designs of 1280 across the width and 720 down the height. For 2048
    // x 1536 that is 1 and 2, so the height holds more and the match is 0; equal counts give 1.
    const MatchCase cases[] = {
        {1280, 720, 1.0f},   // 1 and 1
        {2400, 1080, 1.0f},  // 1 and 1
        {2560, 1440, 1.0f},  // 2 and 2
        {2048, 1536, 0.0f},  // 4:3: 1 and 2
        {1024, 768, 0.0f},   // 0 and 1
        {1080, 2400, 0.0f},  // portrait: 0 and 3
        {3840, 720, 1.0f},   // 3 and 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Display::SetDevice(c.width, c.height);
        auto* adapter = AdaptaterManager::Instance();
        adapter->SetMatchWidthOrHeight();
        EXPECT_EQ(adapter->matchWidthOrHeight, c.match);
        EXPECT_EQ(adapter->screenWidth, c.width);
        EXPECT_EQ(adapter->screenHeight, c.height);
    }
}

TEST_F(AdaptaterManagerTest, ANotchOnTheRightInsetsByTheCutOffWidth) {
    Display::SetDevice(2400, 1080);
    Display::SetSafeArea(Rect(0, 0, 2310, 1080));
    auto* adapter = AdaptaterManager::Instance();
    // The right edge of the safe area is at 2310, so 2400 - 2310 = 90 is cut off.
    EXPECT_FLOAT_EQ(adapter->offsetX, 90.0f);
    EXPECT_EQ(adapter->screenRect, Rect(0, 0, 2310, 1080));
}

TEST_F(AdaptaterManagerTest, ANotchOnTheLeftInsetsByTheSafeAreasLeftEdge) {
    Display::SetDevice(2400, 1080);
    Display::SetSafeArea(Rect(80, 0, 2320, 1080));
    // Here 80 + 2320 reaches the full 2400, so nothing is cut off on the right.
    EXPECT_FLOAT_EQ(AdaptaterManager::Instance()->offsetX, 80.0f);
}

TEST_F(AdaptaterManagerTest, WithoutANotchThereIsNoInset) {
    Display::SetDevice(2400, 1080);
    auto* adapter = AdaptaterManager::Instance();
    EXPECT_FLOAT_EQ(adapter->offsetX, 0.0f);
    EXPECT_EQ(adapter->screenRect, Rect(0, 0, 2400, 1080));
}

TEST_F(AdaptaterManagerTest, ASafeAreaKnownOnlyAfterTheFirstFrameIsMeasuredOneFrameLater) {
    Display::SetDevice(2400, 1080);
    auto* adapter = AdaptaterManager::Instance();  // measures at creation
    Display::SetSafeArea(Rect(0, 0, 2310, 1080));
    EXPECT_FLOAT_EQ(adapter->offsetX, 0.0f);
    StepFrames(1);
    EXPECT_FLOAT_EQ(adapter->offsetX, 90.0f);

    // Only once: later changes wait for the next request.
    Display::SetSafeArea(Rect(0, 0, 2400, 1080));
    StepFrames(3);
    EXPECT_FLOAT_EQ(adapter->offsetX, 90.0f);
    adapter->InitAdaptater();
    EXPECT_FLOAT_EQ(adapter->offsetX, 0.0f);
}

TEST_F(AdaptaterManagerTest, RepeatedRequestsStillMeasureAgainInTheNextFrame) {
    auto* adapter = AdaptaterManager::Instance();
    adapter->InitAdaptater();
    adapter->InitAdaptater();
    // The display changes after both requests, so these values can only come from the measurement
    // in the next frame.
    Display::SetDevice(2048, 1536);
    StepFrames(1);
    EXPECT_EQ(adapter->screenWidth, 2048);
    EXPECT_EQ(adapter->matchWidthOrHeight, 0.0f);
}

TEST_F(AdaptaterManagerTest, DesignSizeIs1280By720) {
    EXPECT_FLOAT_EQ(AdaptaterManager::Instance()->GetDesignWidth(), 1280.0f);
    EXPECT_FLOAT_EQ(AdaptaterManager::Instance()->GetDesignHeight(), 720.0f);
}

}  // namespace
