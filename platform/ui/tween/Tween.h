#pragma once
// The tween engine's handles. A tween runs a value from its start to its end over its duration
// after a delay, shaped by an easing curve and repeated by its loops; a sequence plays tweens on
// one clock. Both live in the engine (TweenEngine.h); what callers hold is a handle of a slot
// index and that slot's generation. Once the tween is killed or has disposed of itself after
// completing, the slot's generation moves on and every old handle is a no-op that reads as not
// active, so a handle kept past its tween can never reach the tween that reuses the slot.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/AnimationCurve.h"

namespace ui {

// Restart plays each loop from the start, Yoyo runs every second loop backward, Incremental
// starts each loop where the previous one ended (the change is added once per loop).
enum class LoopType { Restart = 0, Yoyo = 1, Incremental = 2 };

class Tween {
public:
    using Callback = std::function<void()>;

    Tween() = default;

    // Settings; each returns the handle for chaining and does nothing on a dead handle.
    Tween& SetDelay(float seconds);
    // Plays `loops` times; -1 repeats for ever, 0 and 1 play once.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The curve maps the loop's progress (0..1) to the eased progress; linear without one.
    Tween& SetEase(const engine::AnimationCurve& curve);
    Tween& SetEase(std::shared_ptr<const engine::AnimationCurve> curve);
    Tween& SetId(int id);
    Tween& SetTarget(int64_t instanceId);
    // Runs on unscaled frame time (a time scale of 0 does not stop it).
    Tween& SetUpdate(bool ignoreTimeScale);
    // On by default: a completed tween frees its slot. Off, it stays complete until killed.
    Tween& SetAutoKill(bool autoKill);
    // Runs once, after the last loop; never when the tween is killed. May be set at any time
    // while the tween is active (a sequence's callback is often bound after it started).
    Tween& OnComplete(Callback callback);

    // Stops where it is, without the completion callback; with `complete`, jumps to the end
    // value and completes (callback included) instead. Nothing on a dead handle.
    void Kill(bool complete = false);

    // The slot is still this tween's (playing, or complete and kept).
    bool IsActive() const;
    bool IsPlaying() const;
    // Complete and kept (auto-kill off); a disposed tween is no longer active at all.
    bool IsComplete() const;
    // Not active any more: killed, or complete and disposed.
    bool IsKilled() const { return !IsActive(); }

    float duration() const;
    float delay() const;
    int loops() const;
    int id() const;
    int64_t target() const;
    bool ignoreTimeScale() const;
    // Delay plus every loop; negative for a tween that never ends; 0 for a dead handle.
    double FullDuration() const;
    // Seconds played so far, the delay included.
    double elapsed() const;
    // Held by a sequence, which advances it.
    bool inSequence() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& o) const { return index_ == o.index_ && generation_ == o.generation_; }

    // A handle of any values is safe: it reaches a slot only while the generation matches.
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }

protected:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 is never a live slot's generation: the default handle is dead
};

// Tweens played together on the sequence's own clock: each member starts at its insertion time
// (its own delay counted from there) and the sequence completes once every member has completed
// or been killed. The sequence's time mode (scaled or unscaled) drives all of its members; their
// own time modes are not read while they are inside it. Killing the sequence kills its members.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Takes the tween over from the engine's own walk; it starts `atTime` seconds in. A dead
    // tween, the sequence itself or a tween already in a sequence is ignored.
    Sequence& Insert(float atTime, Tween tween);
    // Inserted at the current end of the members (the end of the longest one).
    Sequence& Append(Tween tween);
    int memberCount() const;

    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace ui
