/*
 * Checks that a pressed key reads as down in exactly one frame, the one after the press, whether
 * it was pressed between frames or during one.
 */
#include "platform/core/Input.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct KeyWatcher : Component {
    std::vector<long long> downFrames;
    bool pressInUpdate = false;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) downFrames.push_back(Time::frameCount);
        // Pressed after the check above, and only once because exchange clears the request.
        if (std::exchange(pressInUpdate, false)) Input::PressKey(KeyCode::Escape);
    }
};

class InputTest : public lktest::EngineTest {};

TEST_F(InputTest, AKeyIsDownForExactlyTheNextFrame) {
    auto* w = SceneObject::Create("W")->AddComponent<KeyWatcher>();
    StepFrames(2);
    Input::PressKey(KeyCode::Escape);
    StepFrames(3);
    // Frames 0 and 1 ran before the press, so frame 2 sees it and frames 3 and 4 do not.
    EXPECT_EQ(w->downFrames, (std::vector<long long>{2}));
}

TEST_F(InputTest, APressDuringAFrameBelongsToTheFrameAfterIt) {
    auto* w = SceneObject::Create("W")->AddComponent<KeyWatcher>();
    StepFrames(1);
    w->pressInUpdate = true;
    StepFrames(3);  // pressed in frame 1
    EXPECT_EQ(w->downFrames, (std::vector<long long>{2}));
}

}  // namespace
