#pragma once
// Input from a script of timed pointer actions: fingers go down, move, lift or are cancelled, the
// mouse moves, presses and scrolls. Each frame reports what happened since the frame before: a
// finger that went down is "began", one that moved "moved" (with its delta), one that stayed
// "stationary", one that lifted "ended" (then it is gone). A finger never begins and ends in the
// same frame: the lift waits for the next frame, and so does everything scripted after it.
//
// Tests add actions as they go (they belong to the next frame); `--input FILE` reads a file of
// lines "<seconds> <action> ...", '#' starting a comment:
//   0.50 down 0 640 360      finger 0 touches the screen at pixel (640, 360), origin lower-left
//   0.60 move 0 660 360
//   0.70 up 0                (also: cancel 0)
//   1.00 mousemove 10 20 / mousedown 0 / mouseup 0 / scroll 0 -1
#include <deque>
#include <string>
#include <vector>

#include "platform/input/Input.h"

namespace input {

enum class PointerAction { Down, Move, Up, Cancel, MouseMove, MouseDown, MouseUp, Scroll };

struct TimedPointerAction {
    double time = 0.0;  // unscaled seconds; the first frame whose clock (frame time included) reaches it sees it
    PointerAction action = PointerAction::Down;
    int id = 0;         // finger id, or mouse button
    glm::vec2 position{0.0f};
};

class ScriptedInputSource : public InputSource {
public:
    // Actions for the next frame.
    void Down(int finger, const glm::vec2& pos) { Add({0.0, PointerAction::Down, finger, pos}); }
    void Move(int finger, const glm::vec2& pos) { Add({0.0, PointerAction::Move, finger, pos}); }
    void Up(int finger) { Add({0.0, PointerAction::Up, finger, {}}); }
    void Cancel(int finger) { Add({0.0, PointerAction::Cancel, finger, {}}); }
    void MouseMove(const glm::vec2& pos) { Add({0.0, PointerAction::MouseMove, 0, pos}); }
    void MouseDown(int button) { Add({0.0, PointerAction::MouseDown, button, {}}); }
    void MouseUp(int button) { Add({0.0, PointerAction::MouseUp, button, {}}); }
    void Scroll(const glm::vec2& delta) { Add({0.0, PointerAction::Scroll, 0, delta}); }

    // Queued in time order (equal times keep their order).
    void Add(const TimedPointerAction& a);
    // Parses the file format above; a bad line throws with its line number.
    static std::vector<TimedPointerAction> Parse(const std::string& text);
    // Reads and parses a file; throws when it cannot be read.
    static std::vector<TimedPointerAction> LoadFile(const std::string& path);

    size_t pendingCount() const { return pending_.size(); }
    int fingerCount() const { return static_cast<int>(fingers_.size()); }

    void Sample(InputFrame& frame, double now) override;

private:
    struct Finger {
        int id = 0;
        glm::vec2 position{0.0f};
        glm::vec2 reported{0.0f};
        bool began = false;
        bool lifted = false;
        bool cancelled = false;
    };
    Finger* FindFinger(int id);
    // False when the action must wait for the next frame.
    bool Apply(const TimedPointerAction& a);

    std::deque<TimedPointerAction> pending_;
    std::vector<Finger> fingers_;
    bool mousePresent_ = false;
    glm::vec2 mousePos_{0.0f};
    bool held_[3] = {false, false, false};
    bool down_[3] = {false, false, false};
    bool up_[3] = {false, false, false};
    glm::vec2 scroll_{0.0f};
};

}  // namespace input
