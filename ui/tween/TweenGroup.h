#pragma once
// The tween components of one group number, played together from time 0 as one sequence. The
// sequence runs on unscaled time only when every member asks for it (one clock drives them all).
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/tween/Tween.h"

namespace UITweens {

class TweenerSetting;

class TweenGroup {
public:
    int GroupID = 0;
    // The running sequence; a dead handle once it has completed or been killed.
    ui::Sequence _Sequence;
    std::vector<engine::Ref<TweenerSetting>> TweenerArray;

    // Kills the previous sequence and plays every member forward (or backward, from its end value
    // to its start value); `callback` runs when all of them have finished.
    ui::Sequence Play(std::function<void()> callback, bool forward = true);
    void Kill();
    // The longest member duration (delays and loops not counted); 0 for an empty group.
    float GetTweenGroupMaxDuration() const;
};

}  // namespace UITweens
