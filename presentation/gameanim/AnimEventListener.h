#pragma once
// Callbacks at named moments of the clips of the animator on the same object. Adding one puts a
// clip event (function "OnAnimEvent", text parameter = the key "<clip>_<time>") on the clip,
// unless the clip already has that very event: the clips are shared between every animator of
// the controller, and a second identical event would fire every listener's callbacks twice.
// The time in a key is the shortest text that reads back as the same single-precision number.
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/ClipAnimator.h"
#include "presentation/gameanim/AnimEvent.h"

class AnimEventListener : public engine::Component {
public:
    static constexpr const char* kHandlerName = "OnAnimEvent";

    void Awake() override;

    bool AddEvent(const std::string& animName, float time, ObjectDelegate callback);
    // The key comes back second (empty text when the clip is missing).
    std::tuple<bool, std::string> AddAnimEndEvent(const std::string& animName, ObjectDelegate callback);
    bool AddQVAnimEndEvent(const std::shared_ptr<ui::AnimationClip>& clip, ObjectDelegate callback);
    // Silences the end event's callbacks; the clip event stays and fires into an empty list.
    void RemoveAnimEndEvent(const std::string& animName);
    void RemoveEvent() {}
    // The animator's call for every clip event named "OnAnimEvent".
    void OnAnimEvent(const AnimEventArg& animEvent);
    void OnAnimEventTest(ObjectDelegate animCallback) { _ObjectDelegate = std::move(animCallback); }
    // Hands the test callback an event whose text parameter is str.
    void OnAnimationEvent(const std::string& str);

    static std::string Key(const std::string& clipName, float time);

    engine::Ref<ui::ClipAnimator> _animator;
    std::map<std::string, AnimEvent> _eventsMap;
    std::vector<std::shared_ptr<ui::AnimationClip>> _clips;
    ObjectDelegate _ObjectDelegate;

private:
    std::shared_ptr<ui::AnimationClip> FindClip(const std::string& name) const;
    bool Add(ui::AnimationClip& clip, const std::string& key, float time, ObjectDelegate callback);
};

class AnimEventManager {
public:
    // The object's listener, added when missing; null without an object.
    static AnimEventListener* GetListener(engine::SceneObject* go);
};
