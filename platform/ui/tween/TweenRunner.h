#pragma once
// Plays tweens: once per frame, after the frame's updates, every playing tween that is not inside
// a sequence moves on by the frame time (unscaled for tweens that ignore the time scale). A tween
// started during a frame first moves in the next one, so its start value shows for a frame.
#include <cstdint>

#include "platform/ui/tween/Tween.h"

namespace ui {

class TweenRunner {
public:
    static void Play(const TweenPtr& tween);
    // Kills every playing tween with this id, or on this target; returns how many.
    static int Kill(int id, bool complete = false);
    static int KillTarget(int64_t instanceId, bool complete = false);
    static int playingCount();
    // Advances every playing tween; called by the frame hook.
    static void Tick();
};

}  // namespace ui
