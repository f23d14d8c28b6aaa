#pragma once
// Internal state of the frame loop, shared by the core's own source files only.
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace engine {

struct RoutineEntry {
    Routine::Handle handle;
    Component* owner = nullptr;  // null for engine-owned routines
    bool running = false;
};

struct QueuedMessage {
    std::string objectName, method, text;
};

struct Hook {
    int id;
    std::function<void()> fn;
};

struct EngineState {
    std::vector<Component*> components;  // creation order; null where destroyed
    size_t holes = 0;
    std::vector<Ref<Component>> pendingStart;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::mutex messageMutex;
    std::deque<QueuedMessage> messages;
    std::vector<Hook> frameStartHooks, earlyUpdateHooks, updateHooks, pollers, renderHooks, postRenderHooks;
    int nextHookId = 1;
    std::vector<std::function<void()>> resetHooks;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::string pendingSceneLoad;
    bool hasPendingSceneLoad = false;
    double fixedAccumulator = 0.0;
    FramePhase phase = FramePhase::Idle;
    std::thread::id mainThread = std::this_thread::get_id();
    bool quit = false;
    bool resetting = false;
};

EngineState& State();

struct EngineAccess {
    static void Register(Component* c);
    static void Unregister(Component* c);
    static void QueueStart(Component* c);
    static void StopRoutinesOf(Component* c);
    static void Resume(RoutineEntry& e);
    static void RunPendingStarts();
    static void ForEachStarted(const char* hook, const std::function<void(Component*)>& fn);
    static void CompactRegistry();
    static void RunDeferredDestroys();
    static void QueueDestroy(SceneObject* o);
    static void QueueDestroy(Component* c);
    static void DestroyNow(SceneObject* o);
    static void DestroyNow(Component* c);
    static void RunLoadScene(const std::string& name);
    static std::string Where(Component* c, const char* hook);
    // Runs one hook of a component as Engine::Guard does; the hook's name for the log is made
    // only when it throws, since objects are enabled and disabled every frame (pooled sprites).
    template <typename F>
    static bool GuardHook(Component* c, const char* hook, F&& fn) {
        try {
            fn();
            return true;
        } catch (...) {
            Debug::LogCurrentException(Where(c, hook));
            return false;
        }
    }
};

}  // namespace engine
