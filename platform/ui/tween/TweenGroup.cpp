#include "platform/ui/tween/TweenGroup.h"

#include <algorithm>

#include "platform/ui/tween/TweenRunner.h"
#include "platform/ui/tween/TweenerSetting.h"

namespace UITweens {

ui::SequencePtr TweenGroup::Play(std::function<void()> callback, bool forward) {
    Kill();
    auto seq = std::make_shared<ui::Sequence>();
    // One clock drives the members, so it is the unscaled one only when every member asks for it.
    bool unscaled = true;
    for (auto& setting : TweenerArray) {
        if (!setting) continue;
        if (auto t = setting->TweenPlay(forward)) {
            seq->Insert(0.0f, t);
            unscaled = unscaled && t->ignoreTimeScale();
        }
    }
    seq->SetUpdate(unscaled);
    if (callback) seq->OnComplete(std::move(callback));
    ui::TweenRunner::Play(seq);
    _Sequence = seq;
    return seq;
}

void TweenGroup::Kill() {
    if (_Sequence) _Sequence->Kill();
}

float TweenGroup::GetTweenGroupMaxDuration() const {
    float d = 0.0f;
    for (auto& setting : TweenerArray)
        if (setting) d = std::max(d, setting->duration);
    return d;
}

}  // namespace UITweens
