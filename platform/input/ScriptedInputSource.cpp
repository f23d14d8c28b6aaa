/*
 * Replays a time-ordered queue of pointer actions as per-frame input. Parse and LoadFile turn
 * script text into actions, Add sorts them into pending_, and Sample feeds the due ones through
 * Apply into the finger list and mouse state, then copies that state into the frame. Apply refuses
 * an action that would clash with something this frame already reports; Sample then stops, so one
 * refusal holds back the whole queue and the script keeps its order. Sample is meant to run once
 * per frame, since it also ends the one-frame states left by the call before.
 */
#include "platform/input/ScriptedInputSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace input {

// upper_bound finds the place behind entries of equal time. Down, Move and the other shorthand
// calls pass time 0.0, so with 0, 0 and 0.5 queued another one goes in at index 2.
void ScriptedInputSource::Add(const TimedPointerAction& a) {
    auto it = std::upper_bound(pending_.begin(), pending_.end(), a.time,
                               [](double t, const TimedPointerAction& e) { return t < e.time; });
    pending_.insert(it, a);
}

ScriptedInputSource::Finger* ScriptedInputSource::FindFinger(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

// A no-op, such as lifting an unknown finger, returns true so that it leaves the queue. A false
// return must leave the state untouched, because the same action is applied again next frame.
bool ScriptedInputSource::Apply(const TimedPointerAction& a) {
    auto button = [&]() -> int {
        if (a.id < 0 || a.id > 2) throw std::invalid_argument("mouse button must be 0, 1 or 2");
        return a.id;
    };
    switch (a.action) {
        case PointerAction::Down: {
            Finger* f = FindFinger(a.id);
            if (f) return false;  // still lifting from an earlier touch: next frame
            fingers_.push_back({a.id, a.position, a.position, true, false, false});
            return true;
        }
        case PointerAction::Move: {
            Finger* f = FindFinger(a.id);
            if (!f) return true;  // nothing down: nothing to move
            // The touch keeps the place where it began for its first frame.
            if (f->began || f->lifted || f->cancelled) return false;
            // Several moves in one frame collapse into the last, while `reported` keeps the
            // previous frame's place: from x 640, moves to 650 and 660 give one delta of 20.
            f->position = a.position;
            return true;
        }
        case PointerAction::Up:
        case PointerAction::Cancel: {
            Finger* f = FindFinger(a.id);
            if (!f) return true;
            if (f->began || f->lifted || f->cancelled) return false;
            (a.action == PointerAction::Up ? f->lifted : f->cancelled) = true;
            return true;
        }
        case PointerAction::MouseMove:
            mousePresent_ = true;
            mousePos_ = a.position;
            return true;
        case PointerAction::MouseDown: {
            int b = button();
            // A button changes at most once per frame. A click scripted at a single time is
            // therefore pressed in one frame and released in the next, and neither edge is lost.
            if (down_[b] || up_[b]) return false;
            mousePresent_ = true;
            held_[b] = down_[b] = true;
            return true;
        }
        case PointerAction::MouseUp: {
            int b = button();
            if (down_[b] || up_[b]) return false;
            held_[b] = false;
            up_[b] = true;
            return true;
        }
        case PointerAction::Scroll:
            mousePresent_ = true;
            scroll_ += a.position;
            return true;
    }
    return true;
}

void ScriptedInputSource::Sample(InputFrame& frame, double now) {
    // What the previous frame reported is over: lifted fingers leave, begun ones are held.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) { return f.lifted || f.cancelled; }),
                   fingers_.end());
    // Must come before the queue is applied: Apply makes moves and lifts wait while `began` is
    // set.
    for (auto& f : fingers_) f.began = false;
    for (int b = 0; b < 3; ++b) down_[b] = up_[b] = false;
    scroll_ = glm::vec2(0.0f);
    // Everything due, in order, until an action must wait; the rest waits behind it.
    while (!pending_.empty() && pending_.front().time <= now + 1e-9) {
        // A refused action stays at the front and is tried first next frame. The 1e-9 in the loop
        // test absorbs rounding in a summed clock: ten steps of 0.1 give 0.9999999999999999, which
        // still reaches 1.0.
        if (!Apply(pending_.front())) break;
        pending_.pop_front();
    }
    for (auto& f : fingers_) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.began ? glm::vec2(0.0f) : f.position - f.reported;
        // The order sets the priority: a finger that moved and lifted in the same frame reports
        // Ended, with the movement still in its delta.
        if (f.began) t.phase = TouchPhase::Began;
        else if (f.lifted) t.phase = TouchPhase::Ended;
        else if (f.cancelled) t.phase = TouchPhase::Canceled;
        else if (f.position != f.reported) t.phase = TouchPhase::Moved;
        else t.phase = TouchPhase::Stationary;
        f.reported = f.position;
        frame.touches.push_back(t);
    }
    frame.mousePresent = mousePresent_;
    frame.mousePosition = mousePos_;
    for (int b = 0; b < 3; ++b) {
        frame.mouseHeld[b] = held_[b];
        frame.mouseDown[b] = down_[b];
        frame.mouseUp[b] = up_[b];
    }
    frame.mouseScrollDelta = scroll_;
}

// The result keeps file order; Add does the sorting, so lines need not ascend in time.
std::vector<TimedPointerAction> ScriptedInputSource::Parse(const std::string& text) {
    std::vector<TimedPointerAction> out;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string timeText, action;
        if (!(in >> timeText)) continue;
        auto fail = [&](const std::string& why) {
            throw std::invalid_argument("input script line " + std::to_string(lineNo) + ": " + why);
        };
        TimedPointerAction a;
        char* end = nullptr;
        a.time = std::strtod(timeText.c_str(), &end);
        // The whole word must be a number, so "0.5x" fails. The negated comparison also rejects
        // NaN, which `a.time < 0.0` would let through.
        if (*end != '\0' || !(a.time >= 0.0)) fail("a time in seconds expected, got \"" + timeText + "\"");
        if (!(in >> action)) fail("an action expected after the time");
        auto readId = [&] {
            if (!(in >> a.id)) fail("\"" + action + "\" needs a finger id or button");
        };
        auto readPos = [&] {
            if (!(in >> a.position.x >> a.position.y)) fail("\"" + action + "\" needs x and y");
        };
        if (action == "down") a.action = PointerAction::Down, readId(), readPos();
        else if (action == "move") a.action = PointerAction::Move, readId(), readPos();
        else if (action == "up") a.action = PointerAction::Up, readId();
        else if (action == "cancel") a.action = PointerAction::Cancel, readId();
        else if (action == "mousemove") a.action = PointerAction::MouseMove, readPos();
        else if (action == "mousedown") a.action = PointerAction::MouseDown, readId();
        else if (action == "mouseup") a.action = PointerAction::MouseUp, readId();
        else if (action == "scroll") a.action = PointerAction::Scroll, readPos();
        else fail("unknown action \"" + action + "\"");
        // Apply checks this too, but only during playback, when the line number is no longer
        // known.
        if ((a.action == PointerAction::MouseDown || a.action == PointerAction::MouseUp) && (a.id < 0 || a.id > 2))
            fail("mouse button must be 0, 1 or 2");
        std::string extra;
        if (in >> extra) fail("unexpected \"" + extra + "\"");
        out.push_back(a);
    }
    return out;
}

std::vector<TimedPointerAction> ScriptedInputSource::LoadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read the input script " + path);
    std::stringstream ss;
    ss << f.rdbuf();
    return Parse(ss.str());
}

}  // namespace input
