/*
 * Plays a controller's clips by name and fires their events as time passes. Play picks the clip
 * and rewinds it; Update and Evaluate both go through Advance, which moves the time, poses the
 * object and passes each covered time span to FireBetween, which hands events to Dispatch.
 * Handlers may call back into the animator, so the order of steps here matters.
 */
#include "platform/ui/ClipAnimator.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ui {

std::shared_ptr<AnimationClip> ClipAnimator::FindClip(const std::string& name) const {
    if (!controller_) return nullptr;
    for (auto& c : controller_->animationClips)
        if (c && c->name == name) return c;
    return nullptr;
}

void ClipAnimator::Play(const std::string& state) {
    played_.push_back(state);
    // An unknown name leaves the current clip and its time untouched.
    if (auto clip = FindClip(state)) {
        current_ = std::move(clip);
        time_ = 0.0f;
        fresh_ = true;
        playing_ = true;
    }
}

void ClipAnimator::Evaluate(float dt) {
    ++evaluations_;
    Advance(dt);
}

void ClipAnimator::Update() { Advance(engine::Time::deltaTime); }

void ClipAnimator::Advance(float dt) {
    if (!playing_ || !current_ || dt < 0.0f) return;
    std::shared_ptr<AnimationClip> clip = current_;  // a handler may play another state
    const float length = clip->length();
    float from = time_, to = time_ + dt;
    bool includeFrom = fresh_;
    fresh_ = false;
    if (length <= 0.0f || (!clip->loop && to >= length)) {
        to = std::max(0.0f, length);
        time_ = to;
        // Cleared before the events fire, so a handler that calls Play at the end of the clip
        // keeps its new state running.
        playing_ = false;
        clip->SampleAnimation(sceneObject(), to);
        FireBetween(from, to, includeFrom);
        return;
    }
    // Whole wraps of a looping clip; bounded so a huge step cannot spin.
    for (int wraps = 0; to >= length && wraps < 64; ++wraps) {
        // With length 1, time 0.75 and a step of 0.5, this fires events after 0.75 up to 1, then
        // the rest covers 0 to 0.25 with 0 included.
        FireBetween(from, length, includeFrom);
        if (current_ != clip) return;
        from = 0.0f;
        to -= length;
        includeFrom = true;
    }
    // The clamp matters when the wrap limit was hit and the remainder is still beyond the clip.
    time_ = std::min(to, length);
    clip->SampleAnimation(sceneObject(), time_);
    FireBetween(from, time_, includeFrom);
}

void ClipAnimator::FireBetween(float from, float to, bool includeFrom) {
    std::shared_ptr<AnimationClip> clip = current_;
    // Handlers may add events to this very clip: walk the ones it had, by index, on copies.
    const size_t count = clip->events.size();
    for (size_t i = 0; i < count && i < clip->events.size(); ++i) {
        AnimationEvent e = clip->events[i];
        bool hit = (includeFrom ? e.time >= from : e.time > from) && e.time <= to;
        if (hit) Dispatch(e);
    }
}

void ClipAnimator::RegisterEventHandler(const std::string& functionName, engine::Object* owner, EventHandler handler) {
    handlers_.push_back({functionName, engine::Ref<engine::Object>(owner), std::move(handler)});
}

void ClipAnimator::Dispatch(const AnimationEvent& e) {
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return !h.owner; }),
                    handlers_.end());
    // A handler may register another one, which can reallocate handlers_ during the loop.
    auto copy = handlers_;
    for (auto& h : copy)
        if (h.functionName == e.functionName && h.owner) engine::Engine::Guard("clip event", [&] { h.fn(e); });
}

}  // namespace ui
