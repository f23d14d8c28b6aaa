#pragma once
// One tween of the UI's tweening facility: a value that runs from 0 to 1 over its duration after
// a delay, shaped by an easing curve, repeated by its loops, handed to a setter each frame. The
// tween runner advances playing tweens once per frame on engine time (scaled or not); a tween
// inside a sequence is advanced by its sequence instead.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/AnimationCurve.h"

namespace ui {

enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Sequence;

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Setter = std::function<void(float eased)>;
    using Callback = std::function<void()>;

    Tween(float duration, Setter setter);
    virtual ~Tween() = default;

    // Settings; each returns the tween for chaining.
    Tween& SetDelay(float seconds);
    // Plays `loops` times; -1 repeats for ever, 0 and 1 play once. Incremental counts as restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Without a curve the tween is linear.
    Tween& SetEase(engine::AnimationCurve curve);
    Tween& SetId(int id);
    Tween& SetTarget(int64_t instanceId);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& OnComplete(Callback callback);

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    int loops() const { return loops_; }
    int id() const { return id_; }
    int64_t target() const { return target_; }
    bool ignoreTimeScale() const { return ignoreTimeScale_; }
    // Delay plus every loop; negative for a tween that never ends.
    virtual double FullDuration() const;

    bool IsPlaying() const { return !killed_ && !complete_; }
    bool IsComplete() const { return complete_; }
    bool IsKilled() const { return killed_; }
    // Stops where it is; with `complete`, jumps to the end and runs the completion first.
    void Kill(bool complete = false);

    // Moves to `elapsed` seconds after the start (the delay included). Completes once past the end.
    virtual void Goto(double elapsed);
    // Seconds of play so far, as the runner counts them.
    double elapsed() const { return elapsed_; }
    void Advance(double dt) { elapsed_ += dt; Goto(elapsed_); }
    // Held by a sequence, which advances it; false again once that sequence is gone.
    bool inSequence() const { return !sequence_.expired(); }

protected:
    void Complete();
    virtual void OnKilled() {}

private:
    friend class Sequence;
    float Ease(float t) const;

    float duration_;
    Setter setter_;
    float delay_ = 0.0f;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool hasEase_ = false;
    engine::AnimationCurve ease_;
    int id_ = 0;
    int64_t target_ = 0;
    bool ignoreTimeScale_ = false;
    Callback onComplete_;
    bool killed_ = false;
    bool complete_ = false;
    double elapsed_ = 0.0;
    std::weak_ptr<Tween> sequence_;
};

using TweenPtr = std::shared_ptr<Tween>;

}  // namespace ui
