#pragma once
// Behaviour attached to a scene object. The engine calls the hooks in this order:
// Awake (inside AddComponent), OnEnable, Start (before the first Update), FixedUpdate, Update,
// LateUpdate, OnDisable, OnDestroy; plus application pause/quit and scene-loaded events.
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Marked by Destroy: found no more, deleted at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // Runs the routine synchronously up to its first wait; it is stopped with this component.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Engine messages by method name (SendMessage / PostMessage reach these).
    using MessageHandler = std::function<void(const std::string&)>;
    void RegisterMessage(const std::string& method, MessageHandler handler);
    bool HandleMessage(const std::string& method, const std::string& text);

    // Hooks. The three frame hooks are walked over every component each frame, so the base ones
    // note that they ran: a class without its own is left out of that hook's walk from then on
    // (an override therefore never calls these bases; they do nothing else).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { baseFrameHooks_ |= 1u << 0; }
    virtual void Update() { baseFrameHooks_ |= 1u << 1; }
    virtual void LateUpdate() { baseFrameHooks_ |= 1u << 2; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnSceneLoaded(const std::string& /*sceneName*/) {}
    // A renderer of this object came into or went out of every camera's view.
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}

    // Short type name used in logs ("GameLaunch"); set by AddComponent.
    const std::string& typeName() const { return typeName_; }

private:
    friend class SceneObject;
    friend class Engine;
    friend struct EngineAccess;

    SceneObject* owner_ = nullptr;
    std::string typeName_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    size_t registryIndex_ = static_cast<size_t>(-1);
    size_t frameHookIndex_[3] = {static_cast<size_t>(-1), static_cast<size_t>(-1), static_cast<size_t>(-1)};
    unsigned baseFrameHooks_ = 0;  // bit n: the base of frame hook n ran
    std::unordered_map<std::string, MessageHandler> messages_;
};

// Simple class name of T, without namespaces ("GameEx::PathFinder" gives "PathFinder").
std::string DemangledShortName(const char* mangled);
template <typename T>
std::string TypeShortName() {
    return DemangledShortName(typeid(T).name());
}

}  // namespace engine
