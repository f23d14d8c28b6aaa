#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace input {

namespace {

struct State {
    std::shared_ptr<InputSource> source;
    int hook = 0;
    InputFrame frame;
    glm::vec2 lastPrimary{0.0f};
};

State& S() {
    static State s;
    return s;
}

const bool kRegistered = [] {
    engine::Engine::AddResetHook([] {
        // The engine drops its hooks at reset; the source goes with them.
        S().source.reset();
        S().hook = 0;
        S().frame = InputFrame{};
        S().lastPrimary = glm::vec2(0.0f);
    });
    return true;
}();

bool PrimaryFromTouch() { return Input::touchSupported() && !S().frame.touches.empty(); }

bool ValidButton(int b) { return b >= 0 && b < 3; }

}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) {
    State& s = S();
    s.source = std::move(source);
    if (s.source && !s.hook) s.hook = engine::Engine::AddFrameStartHook([] { Input::Sample(); });
    if (!s.source && s.hook) {
        engine::Engine::RemoveHook(s.hook);
        s.hook = 0;
    }
    if (!s.source) s.frame = InputFrame{};
}

InputSource* Input::source() { return S().source.get(); }

void Input::Sample() {
    State& s = S();
    // Cleared in place: the touch list keeps its storage from frame to frame.
    s.frame.touches.clear();
    s.frame.mousePresent = false;
    for (int b = 0; b < 3; ++b) s.frame.mouseHeld[b] = s.frame.mouseDown[b] = s.frame.mouseUp[b] = false;
    s.frame.mouseScrollDelta = glm::vec2(0.0f);
    if (s.source) s.source->Sample(s.frame, engine::Time::unscaledTime);
    if (!s.frame.touches.empty()) s.lastPrimary = s.frame.touches.front().position;
}

const InputFrame& Input::frame() { return S().frame; }

int Input::touchCount() { return static_cast<int>(S().frame.touches.size()); }

const Touch& Input::GetTouch(int index) {
    const auto& t = S().frame.touches;
    if (index < 0 || index >= static_cast<int>(t.size()))
        throw std::out_of_range("Input.GetTouch: no touch at index " + std::to_string(index));
    return t[size_t(index)];
}

const std::vector<Touch>& Input::touches() { return S().frame.touches; }

bool Input::mousePresent() { return S().frame.mousePresent; }

glm::vec2 Input::mousePosition() {
    if (S().frame.mousePresent) return S().frame.mousePosition;
    return S().lastPrimary;
}

bool Input::GetMouseButton(int button) {
    if (!ValidButton(button)) return false;
    if (S().frame.mouseHeld[button]) return true;
    if (button != 0 || !PrimaryFromTouch()) return false;
    TouchPhase p = S().frame.touches.front().phase;
    return p != TouchPhase::Ended && p != TouchPhase::Canceled;
}

bool Input::GetMouseButtonDown(int button) {
    if (!ValidButton(button)) return false;
    if (S().frame.mouseDown[button]) return true;
    return button == 0 && PrimaryFromTouch() && S().frame.touches.front().phase == TouchPhase::Began;
}

bool Input::GetMouseButtonUp(int button) {
    if (!ValidButton(button)) return false;
    if (S().frame.mouseUp[button]) return true;
    if (button != 0 || !PrimaryFromTouch()) return false;
    TouchPhase p = S().frame.touches.front().phase;
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

glm::vec2 Input::mouseScrollDelta() { return S().frame.mouseScrollDelta; }

}  // namespace input
