/*
 * Plays a group's members as one sequence and keeps its handle in _Sequence, so that a new Play or
 * a Kill can stop it.
 */
#include "ui/tween/TweenGroup.h"

#include <algorithm>

#include "platform/ui/tween/TweenEngine.h"
#include "ui/tween/TweenerSetting.h"

namespace UITweens {

ui::Sequence TweenGroup::Play(std::function<void()> callback, bool forward) {
    Kill();
    ui::Sequence seq = ui::TweenEngine::CreateSequence();
    bool unscaled = true;
    for (auto& setting : TweenerArray) {
        if (!setting) continue;
        if (ui::Tween t = setting->TweenPlay(forward)) {
            // Members that return no tween have no say here. One tween on scaled time is enough to
            // put the whole sequence on scaled time.
            unscaled = unscaled && t.ignoreTimeScale();
            seq.Insert(0.0f, t);
        }
    }
    seq.SetUpdate(unscaled);
    if (callback) seq.OnComplete(std::move(callback));
    _Sequence = seq;
    return seq;
}

void TweenGroup::Kill() { _Sequence.Kill(); }

float TweenGroup::GetTweenGroupMaxDuration() const {
    float d = 0.0f;
    for (auto& setting : TweenerArray)
        if (setting) d = std::max(d, setting->duration);
    return d;
}

}  // namespace UITweens
