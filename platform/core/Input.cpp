/*
 * Stores for each key the frame number its press belongs to, so a press lapses by itself once the
 * frame count moves on.
 */
#include "platform/core/Input.h"

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

std::map<KeyCode, long long>& DownFrames() {
    static std::map<KeyCode, long long> frames;
    return frames;
}

const bool kRegistered = [] {
    Engine::AddResetHook([] { DownFrames().clear(); });
    return true;
}();

}  // namespace

bool Input::GetKeyDown(KeyCode key) {
    auto it = DownFrames().find(key);
    return it != DownFrames().end() && it->second == Time::frameCount;
}

// Pressed inside frame 7, the key reads as down in frame 8.
void Input::PressKey(KeyCode key) { DownFrames()[key] = Time::frameCount + (Engine::InFrame() ? 1 : 0); }

}  // namespace engine
