#pragma once
// Pointer input as the frame sees it: the touches of this frame, the mouse and the scroll wheel.
// One source feeds it (the device, a script file of timed touches, a test); the engine samples
// the source once at the very start of each frame, so every hook of a frame sees the same input.
// On a touch device the first touch also drives the primary pointer (mouse button 0).
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace input {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 deltaPosition{0.0f};
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

// What one frame of input holds; a source fills it.
struct InputFrame {
    std::vector<Touch> touches;
    bool mousePresent = false;
    glm::vec2 mousePosition{0.0f};
    // Buttons 0..2: held, went down this frame, went up this frame.
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    glm::vec2 mouseScrollDelta{0.0f};
};

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `frame` (emptied by the caller) for the frame that starts at game-clock `now`
    // (unscaled seconds since start).
    virtual void Sample(InputFrame& frame, double now) = 0;
};

class Input {
public:
    // Installs the source and samples it at the start of every frame from now on; null removes
    // it (no touches, no mouse). Engine::Reset removes it too.
    static void SetSource(std::shared_ptr<InputSource> source);
    static InputSource* source();
    // Takes this frame's input from the source; the frame loop calls it first thing.
    static void Sample();

    // This frame's input as the source gave it (the mouse without the touch-driven primary).
    static const InputFrame& frame();

    static int touchCount();
    // The touch at `index` in this frame's list; out of range throws.
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool touchSupported() { return touchSupported_; }
    static void SetTouchSupported(bool on) { touchSupported_ = on; }

    static bool mousePresent();
    // The mouse, or on a touch device the first touch (its last position once lifted).
    static glm::vec2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static glm::vec2 mouseScrollDelta();

private:
    static inline bool touchSupported_ = true;
};

}  // namespace input
