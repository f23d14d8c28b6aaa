#pragma once
// The tween components of one group number, played together from time 0 as one sequence.
#include <functional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/tween/Sequence.h"

namespace UITweens {

class TweenerSetting;

class TweenGroup {
public:
    int GroupID = 0;
    ui::SequencePtr _Sequence;
    std::vector<engine::Ref<TweenerSetting>> TweenerArray;

    // Kills the previous sequence and plays every member forward (or backward, from its end value
    // to its start value); `callback` runs when all of them have finished.
    ui::SequencePtr Play(std::function<void()> callback, bool forward = true);
    void Kill();
    // The longest member duration (delays and loops not counted); 0 for an empty group.
    float GetTweenGroupMaxDuration() const;
};

}  // namespace UITweens
