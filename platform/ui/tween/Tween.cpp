/*
 * Maps elapsed time to a loop and a progress within it, eases that progress and hands it to the
 * setter. The tween keeps no clock here: the caller passes the total elapsed time to Goto, delay
 * included. Completing and killing exclude each other, and either one ends the playing state.
 */
#include "platform/ui/tween/Tween.h"

#include <cmath>

#include "platform/core/Engine.h"

namespace ui {

Tween::Tween(float duration, Setter setter) : duration_(duration), setter_(std::move(setter)) {}

Tween& Tween::SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; return *this; }
Tween& Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetEase(engine::AnimationCurve curve) {
    ease_ = std::move(curve);
    hasEase_ = ease_.length() > 0;
    return *this;
}
Tween& Tween::SetId(int id) { id_ = id; return *this; }
Tween& Tween::SetTarget(int64_t instanceId) { target_ = instanceId; return *this; }
Tween& Tween::SetUpdate(bool ignoreTimeScale) { ignoreTimeScale_ = ignoreTimeScale; return *this; }
Tween& Tween::OnComplete(Callback callback) { onComplete_ = std::move(callback); return *this; }

double Tween::FullDuration() const {
    if (loops_ < 0) return -1.0;
    return double(delay_) + double(duration_) * double(loops_);
}

float Tween::Ease(float t) const { return hasEase_ ? ease_.Evaluate(t) : t; }

void Tween::Complete() {
    if (complete_ || killed_) return;
    // Set before the callback runs, so a callback that leads back here returns at once.
    complete_ = true;
    if (onComplete_) {
        // A copy is run, so the callback may replace onComplete_ without destroying the function
        // being executed.
        auto cb = onComplete_;
        engine::Engine::Guard("tween completion", cb);
    }
}

void Tween::Kill(bool complete) {
    if (!IsPlaying()) return;
    if (complete) Goto(FullDuration() < 0 ? double(delay_) + double(duration_) : FullDuration());
    if (complete && !complete_) Complete();
    if (complete_) return;
    killed_ = true;
    OnKilled();
}

void Tween::Goto(double elapsed) {
    if (!IsPlaying()) return;
    double t = elapsed - double(delay_);
    if (t < 0.0) return;
    // Handled apart because the loop arithmetic below divides by the duration.
    if (duration_ <= 0.0f) {
        if (setter_) setter_(Ease(1.0f));
        Complete();
        return;
    }
    // With duration 2, 3 loops and no delay, elapsed 5 gives loop 2 and progress 0.5. Elapsed 7 is
    // past the end, so it is pulled back to loop 2 at progress 1, however late the frame came.
    double loopIndex = std::floor(t / double(duration_));
    bool finished = loops_ >= 0 && loopIndex >= double(loops_);
    double local = finished ? double(duration_) : t - loopIndex * double(duration_);
    if (finished) loopIndex = double(loops_ - 1);
    float progress = float(local / double(duration_));
    // Odd loops run backward, so a Yoyo tween of 2 loops ends at progress 0, its start value.
    if (loopType_ == LoopType::Yoyo && std::fmod(loopIndex, 2.0) == 1.0) progress = 1.0f - progress;
    if (setter_) setter_(Ease(progress));
    if (finished) Complete();
}

}  // namespace ui
