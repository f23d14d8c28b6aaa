/*
 * Checks the global display state: the device's own mode, the size the game renders at, and the
 * safe area. SetDevice stands for a new screen and sets both sizes, while SetResolution changes
 * the render size alone, scales the safe area with it and notifies listeners. The state is static,
 * so what one call sets is seen by the next until the engine is reset.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Display.h"
#include "tests/support/EngineTest.h"

using engine::Display;

namespace {

class DisplayTest : public lktest::EngineTest {};

TEST_F(DisplayTest, SetResolutionChangesTheRenderSizeAndTellsListeners) {
    // Done before the listener is added, so the list below holds the change from SetResolution
    // alone.
    Display::SetDevice(2400, 1080);
    std::vector<std::pair<int, int>> heard;
    Display::AddResolutionListener([&](int w, int h) { heard.emplace_back(w, h); });

    Display::SetResolution(1600, 720, true);
    EXPECT_EQ(Display::width(), 1600);
    EXPECT_EQ(Display::height(), 720);
    // The display's own mode stays what the device is.
    EXPECT_EQ(Display::currentResolution().width, 2400);
    EXPECT_EQ(Display::currentResolution().height, 1080);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], std::make_pair(1600, 720));

    Display::SetResolution(1600, 720, true);  // no change, no event
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(DisplayTest, RemovedListenerHearsNothing) {
    int calls = 0;
    int id = Display::AddResolutionListener([&](int, int) { ++calls; });
    Display::RemoveResolutionListener(id);
    // The third argument is the full-screen flag, read back below.
    Display::SetResolution(640, 360, false);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(Display::fullScreen());
}

TEST_F(DisplayTest, BadSizeIsRefusedWithAnErrorLine) {
    int calls = 0;
    Display::AddResolutionListener([&](int, int) { ++calls; });
    // One zero side is enough to refuse the whole request: the size stays as it was, no listener
    // is called and an error is logged.
    Display::SetResolution(0, 720, true);
    EXPECT_EQ(Display::width(), Display::kDefaultWidth);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log().Contains("Display.SetResolution refused 0x720"));
}

TEST_F(DisplayTest, SafeAreaScalesWithTheRenderSize) {
    Display::SetDevice(2400, 1080, 400.0f);
    Display::SetSafeArea(engine::Rect(90, 0, 2220, 1080));  // a cut-out on both sides
    EXPECT_EQ(Display::safeArea(), engine::Rect(90, 0, 2220, 1080));
    EXPECT_FLOAT_EQ(Display::dpi(), 400.0f);
    Display::SetResolution(1200, 540, true);
    // Half the render size halves the area: 90 becomes 45 and 2220 becomes 1110.
    EXPECT_EQ(Display::safeArea(), engine::Rect(45, 0, 1110, 540));
}

TEST_F(DisplayTest, SafeAreaIsClippedToTheScreenAndANewDeviceClearsIt) {
    Display::SetDevice(1000, 500);
    // The given area spans x from -10 to 1990 and y from 0 to 600; cut to the screen, 0 to 1000
    // and 0 to 500 remain.
    Display::SetSafeArea(engine::Rect(-10, 0, 2000, 600));
    EXPECT_EQ(Display::safeArea(), engine::Rect(0, 0, 1000, 500));
    Display::SetSafeArea(engine::Rect(50, 0, 900, 500));
    Display::SetDevice(800, 400);
    EXPECT_EQ(Display::safeArea(), engine::Rect(0, 0, 800, 400));
}

TEST_F(DisplayTest, ResetRestoresTheDefaultDevice) {
    Display::SetDevice(2400, 1080);
    int calls = 0;
    Display::AddResolutionListener([&](int, int) { ++calls; });
    // Reset drops the listeners as well as the sizes, and does not call them on the way: the count
    // is still 0 after the later change.
    engine::Engine::Reset();
    EXPECT_EQ(Display::width(), Display::kDefaultWidth);
    EXPECT_EQ(Display::height(), Display::kDefaultHeight);
    Display::SetResolution(100, 100, true);
    EXPECT_EQ(calls, 0);
}

}  // namespace
