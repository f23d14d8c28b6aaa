#pragma once
// Key input as the frame sees it: a key "went down in this frame" for exactly one frame.
// The host (the main loop, a test) reports presses; the phone's back key arrives as Escape.
namespace engine {

enum class KeyCode { Escape };

struct Input {
    // True during the one frame in which the key went down.
    static bool GetKeyDown(KeyCode key);
    // Between frames the press belongs to the next frame; inside a frame, to the frame after it,
    // since hooks that already ran this frame could not see it.
    static void PressKey(KeyCode key);
};

}  // namespace engine
