/*
 * Drives the input system from queued actions instead of a device and checks what a game would
 * read in each frame. Actions go into the scripted source, an engine step takes in those that are
 * due, and the static Input calls then show that frame's state. Queueing alone changes nothing, so
 * the tests step a frame before they look.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

namespace {

using input::Input;
using input::TouchPhase;

class ScriptedInputTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        source = std::make_shared<input::ScriptedInputSource>();
        // The test keeps its own pointer to the source, since actions are queued on it while Input
        // reads from it.
        Input::SetSource(source);
    }
    // 1/64 is a power of two, so the clock adds up without rounding and a time such as 0.0625
    // falls exactly on the fourth frame.
    void Frame() { engine::Engine::Step(1.0f / 64.0f); }
    std::shared_ptr<input::ScriptedInputSource> source;
};

TEST_F(ScriptedInputTest, AFingerBeginsMovesStaysAndEndsFrameByFrame) {
    source->Down(3, {10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // The touch also drives mouse button 0: down in the first frame, held in between, and up in
    // the frame where the touch ends.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    source->Move(3, {15, 20});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(5, 0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    // No action is queued for this frame, so the finger turns from Moved to Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    source->Up(3);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // An ended touch is reported for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), glm::vec2(15, 20));  // the primary pointer's last place
}

TEST_F(ScriptedInputTest, ALiftInTheFrameOfTheTouchWaitsForTheNextFrame) {
    // Down and Up for one finger in a single frame would hide the touch, so the lift is held back
    // and the queue keeps its order behind it.
    source->Down(0, {1, 1});
    source->Up(0);
    source->Down(1, {2, 2});  // behind the lift, so it waits too
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
}

TEST_F(ScriptedInputTest, TimedActionsComeInTheFirstFrameAtOrAfterTheirTime) {
    for (const auto& a : input::ScriptedInputSource::Parse("# a tap\n0.05 down 0 100 200\n0.0625 up 0\n"))
        source->Add(a);
    // Each frame's clock includes the frame: 1/64, 2/64, 3/64 = 0.046875 ...
    Frame();
    Frame();
    Frame();
    // The clock stands at 0.046875, just short of 0.05, so nothing is due yet.
    EXPECT_EQ(Input::touchCount(), 0);
    Frame();  // 4/64 = 0.0625: both due, the lift waits a frame
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(ScriptedInputTest, BadScriptLinesNameTheirLine) {
    using S = input::ScriptedInputSource;
    // Returns the error text, or "no error" if parsing succeeds, so that a missing exception shows
    // up as a plain mismatch.
    auto message = [](const std::string& text) {
        try {
            S::Parse(text);
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // The faulty line is the second one, which shows that lines are counted from 1.
    EXPECT_EQ(message("0.1 down 0 1 2\nsoon up 0"), "input script line 2: a time in seconds expected, got \"soon\"");
    EXPECT_EQ(message("0.1 hop 0"), "input script line 1: unknown action \"hop\"");
    EXPECT_EQ(message("0.1 down 0 5"), "input script line 1: \"down\" needs x and y");
    EXPECT_EQ(message("0.1 up 0 7"), "input script line 1: unexpected \"7\"");
    EXPECT_EQ(message("0.1 mousedown 4"), "input script line 1: mouse button must be 0, 1 or 2");
    EXPECT_THROW(S::LoadFile("/nonexistent/input.txt"), std::runtime_error);
}

TEST_F(ScriptedInputTest, TheMouseAndWheelAreSeparateFromTouches) {
    source->MouseMove({30, 40});
    source->MouseDown(0);
    source->Scroll({0, -1});
    Frame();
    EXPECT_TRUE(Input::mousePresent());
    EXPECT_EQ(Input::mousePosition(), glm::vec2(30, 40));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, -1));
    EXPECT_EQ(Input::touchCount(), 0);
    source->MouseUp(0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The wheel value belongs to one frame and falls back to zero without a new action.
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0, 0));
}

TEST_F(ScriptedInputTest, ResetRemovesTheSource) {
    source->Down(0, {1, 1});
    engine::Engine::Reset();
    // The queued touch is still in the source this test holds, so a count of 0 after the step
    // shows that Input no longer reads from it.
    engine::Engine::Step(0.01f);
    EXPECT_EQ(Input::source(), nullptr);
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
