/*
 * Moves the clocks of an object's clips forward, fires the events they pass and poses the object.
 * Play only switches states on and off; the pose follows when Update or Sample next runs. Update
 * works out the new time, fires the events up to it, and only then stores the time and samples the
 * clip. Event handlers run in the middle of that and may change the list of states, which is why
 * it is walked by index.
 */
#include "platform/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {
// Searches the object first and then its children to any depth, stopping at the first visible
// renderer.
bool AnyRendererVisible(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* r = dynamic_cast<const render::SpriteRenderer*>(c.get()); r && r->isVisible()) return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (AnyRendererVisible(*o.GetChild(i))) return true;
    return false;
}
}  // namespace

float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time / len : 0.0f;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> c, const std::string& clipName) {
    if (!c) return;
    if (AnimationState* s = GetState(clipName)) {
        // The state object is kept, so pointers from GetState stay valid and its speed and enabled
        // flag carry over to the new clip.
        s->clip = std::move(c);
        s->time = 0.0f;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = clipName;
    s->clip = std::move(c);
    states_.push_back(std::move(s));
}

// Destroys the state, so a pointer to it from GetState must not be used afterwards.
void Animation::RemoveClip(const std::string& clipName) {
    std::erase_if(states_, [&](const auto& s) { return s->name == clipName; });
}

void Animation::RemoveClip(const std::shared_ptr<AnimationClip>& c) {
    if (!c) return;
    // One clip may be held under several names; all of its states go.
    std::erase_if(states_, [&](const auto& s) { return s->clip == c; });
}

AnimationState* Animation::GetState(const std::string& clipName) {
    for (auto& s : states_)
        if (s->name == clipName) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    // The default clip is found by identity, so it must also have been added with AddClip;
    // otherwise nothing plays and the result is false.
    for (auto& s : states_)
        if (s->clip == clip) return Play(s->name);
    return false;
}

bool Animation::Play(const std::string& clipName) {
    AnimationState* target = GetState(clipName);
    // An unknown name returns before the other states are touched, so what is playing goes on.
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target) s->enabled = false;
    // A state goes on from where it was (stepping places it); one that ran to its end restarts.
    if (target->length() > 0.0f && target->time >= target->length()) target->time = 0.0f;
    target->enabled = true;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

// Moves no time and fires no events.
void Animation::Sample() {
    for (auto& s : states_)
        if (s->enabled && s->clip) s->clip->SampleAnimation(sceneObject(), s->time);
}

void Animation::Start() {
    if (playAutomatically) Play();
}

void Animation::FireEvents(const AnimationState& s, float from, float to) {
    // Copied: a handler may change the clip or the object's components, or add events to this
    // clip; the events it had are walked by index, each on a copy.
    const std::shared_ptr<AnimationClip> c = s.clip;
    const size_t count = c->events.size();
    // Events added by a handler lie beyond `count` and wait for a later pass; the second bound
    // covers a list that has become shorter.
    for (size_t i = 0; i < count && i < c->events.size(); ++i) {
        const ClipEvent e = c->events[i];
        // The range leaves out its end: an event exactly at `to` fires in the next step, where
        // that time is `from`, and so not twice.
        if (e.time < from || e.time >= to) continue;
        std::vector<Ref<Component>> targets;
        // Gathered before any call, since a handler that adds or removes components would upset a
        // walk over the live list.
        for (auto& comp : sceneObject()->components()) targets.emplace_back(comp.get());
        for (auto& t : targets)
            if (t) t->HandleMessage(e.functionName, e.stringParameter);
    }
}

void Animation::Update() {
    // While culled the clocks stand still too, so the clip later resumes where it stopped.
    if (cullingType == AnimationCullingType::BasedOnRenderers && !AnyRendererVisible(*sceneObject())) return;
    for (size_t i = 0; i < states_.size(); ++i) {
        AnimationState& s = *states_[i];
        if (!s.enabled || !s.clip) continue;
        const float len = s.clip->length();
        const float from = s.time;
        float to = from + Time::deltaTime * s.speed;
        if (len > 0.0f && to >= len) {
            if (s.clip->loop) {
                // With length 1, time 0.9 and a step of 0.3, `to` is 1.2: events from 0.9 through
                // the end fire, `to` wraps to 0.2, and events from 0 up to 0.2 follow. The small
                // addition lets an event exactly at the end fire.
                FireEvents(s, from, len + 1e-6f);
                to = std::fmod(to, len);
                FireEvents(s, 0.0f, to);
            } else {
                FireEvents(s, from, len + 1e-6f);
                to = len;
                // The state is switched off, yet the sampling below still runs this once, so the
                // object is left in the clip's last pose.
                s.enabled = false;
            }
        } else {
            FireEvents(s, from, to);
        }
        // An event handler may have removed or replaced the state.
        if (i >= states_.size() || states_[i].get() != &s || !s.clip) break;
        s.time = to;
        s.clip->SampleAnimation(sceneObject(), s.time);
    }
}

}  // namespace engine
