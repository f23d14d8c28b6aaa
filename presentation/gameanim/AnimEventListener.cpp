/*
 * Routes clip events to callbacks through a map keyed by clip name and time. The public add
 * methods resolve a clip and hand it to Add, which creates the map entry and the clip event
 * together. When the animator fires, the handler set up in Awake looks the event's text up in the
 * same map, so both sides must build keys with Key.
 */
#include "presentation/gameanim/AnimEventListener.h"

#include <charconv>

#include "platform/core/SceneObject.h"

void AnimEventListener::Awake() {
    _animator = sceneObject()->GetComponent<ui::ClipAnimator>();
    // Callbacks added before Awake are dropped here.
    _eventsMap.clear();
    if (!_animator) return;
    if (_animator->controller()) _clips = _animator->controller()->animationClips;
    // The handler holds a reference it tests first, so an event arriving after this component is
    // gone does nothing.
    engine::Ref<AnimEventListener> self(this);
    _animator->RegisterEventHandler(kHandlerName, this, [self](const ui::AnimationEvent& e) {
        if (self) self->OnAnimEvent(std::make_shared<ui::AnimationEvent>(e));
    });
}

// Clip "open" at 0.5 gives "open_0.5", and at 1.0 gives "open_1".
std::string AnimEventListener::Key(const std::string& clipName, float time) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, time);
    return clipName + "_" + std::string(buf, r.ptr);
}

std::shared_ptr<ui::AnimationClip> AnimEventListener::FindClip(const std::string& name) const {
    for (auto& c : _clips)
        if (c && c->name == name) return c;
    return nullptr;
}

bool AnimEventListener::Add(ui::AnimationClip& clip, const std::string& key, float time, ObjectDelegate callback) {
    auto it = _eventsMap.find(key);
    // A known key only gains a listener. This also holds after RemoveAnimEndEvent, which leaves
    // the emptied entry in place.
    if (it != _eventsMap.end()) {
        it->second.AddListener(std::move(callback));
        return true;
    }
    auto event = std::make_shared<ui::AnimationEvent>(ui::AnimationEvent{time, kHandlerName, key});
    _eventsMap.emplace(key, AnimEvent(event, std::move(callback)));
    clip.AddEvent(*event);  // once per clip, however many listeners share it
    return true;
}

bool AnimEventListener::AddEvent(const std::string& animName, float time, ObjectDelegate callback) {
    auto clip = FindClip(animName);
    if (!clip) return false;
    return Add(*clip, Key(animName, time), time, std::move(callback));
}

std::tuple<bool, std::string> AnimEventListener::AddAnimEndEvent(const std::string& animName, ObjectDelegate callback) {
    auto clip = FindClip(animName);
    if (!clip) return {false, std::string()};
    // The end event is an ordinary event at the clip's length. For a clip "open" lasting 1.5,
    // AddEvent("open", 1.5) shares its entry, and RemoveAnimEndEvent clears those callbacks too.
    std::string key = Key(animName, clip->length());
    Add(*clip, key, clip->length(), std::move(callback));
    return {true, key};
}

// Uses the given clip directly, so it need not be in _clips; removal by name does search there.
bool AnimEventListener::AddQVAnimEndEvent(const std::shared_ptr<ui::AnimationClip>& clip, ObjectDelegate callback) {
    if (!clip) return false;
    return Add(*clip, Key(clip->name, clip->length()), clip->length(), std::move(callback));
}

void AnimEventListener::RemoveAnimEndEvent(const std::string& animName) {
    auto clip = FindClip(animName);
    if (!clip) return;
    auto it = _eventsMap.find(Key(animName, clip->length()));
    if (it != _eventsMap.end()) it->second.RemoveAllListeners();
}

void AnimEventListener::OnAnimEvent(const AnimEventArg& animEvent) {
    if (!animEvent) return;
    auto it = _eventsMap.find(animEvent->stringParameter);
    // Callbacks receive the event stored with the entry; the incoming one only supplies the key.
    if (it != _eventsMap.end()) it->second.Invoke();
}

void AnimEventListener::OnAnimationEvent(const std::string& str) {
    if (_ObjectDelegate) _ObjectDelegate(std::make_shared<ui::AnimationEvent>(ui::AnimationEvent{0.0f, {}, str}));
}

AnimEventListener* AnimEventManager::GetListener(engine::SceneObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->GetComponent<AnimEventListener>()) return l;
    return go->AddComponent<AnimEventListener>();
}
