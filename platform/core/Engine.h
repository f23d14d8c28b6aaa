#pragma once
// The frame loop. One frame: input sampled, queued messages, fixed steps, early update hooks (UI events), Update
// (then update hooks: tweens), routines, LateUpdate, render
// hooks, post-render hooks, end-of-frame waits, deferred destroys, pollers (HTTP), frame + 1.
#include <functional>
#include <string>

#include "platform/core/Routine.h"

namespace engine {

class Component;
class SceneObject;

enum class FramePhase { Idle, Messages, Fixed, Update, Routines, LateUpdate, Render, PostRender, EndOfFrame, Destroy, Poll };

class Engine {
public:
    // Advances one frame of `dt` unscaled seconds.
    static void Step(float dt);
    static FramePhase Phase();
    static bool InFrame();

    // Destroys every scene object, stops every routine, drops queued messages, clears every
    // registered reset hook (singleton instances) and restarts the clock. For tests.
    static void Reset();
    // Called at Reset, in registration order; used by singletons to forget their instance.
    static void AddResetHook(std::function<void()> hook);

    // Synchronous message to the first active object with this name; false when nobody handles it.
    static bool SendMessage(const std::string& objectName, const std::string& method, const std::string& text);
    // Thread-safe; delivered on the main thread at the start of the next frame.
    static void PostMessage(const std::string& objectName, const std::string& method, const std::string& text);
    static void DeliverQueuedMessages();

    // A routine owned by no component (stopped only by Reset or StopRoutine).
    static RoutineHandle StartRoutine(Routine routine, std::string name = {});

    // Hooks run every frame in their phase; return an id to remove them.
    static int AddFrameStartHook(std::function<void()> fn);  // first of all (input is sampled)
    static int AddEarlyUpdateHook(std::function<void()> fn); // before the components' Update (UI events)
    static int AddUpdateHook(std::function<void()> fn);      // after the components' Update (tweens)
    static int AddPoller(std::function<void()> fn);          // after deferred destroys (HTTP poll)
    static int AddRenderHook(std::function<void()> fn);      // cameras render
    static int AddPostRenderHook(std::function<void()> fn);  // after rendering
    static void RemoveHook(int id);

    // Runs fn, logging any exception as the engine does for hooks ("where" names the caller).
    static bool Guard(const std::string& where, const std::function<void()>& fn);

    static bool IsMainThread();
    // Marks the calling thread as the main thread (done at start-up and by Reset).
    static void BindMainThread();

    // Set by Application::Quit; the main loop stops stepping.
    static bool QuitRequested();
    static void RequestQuit();

    static void BroadcastApplicationPause(bool paused);
    static void BroadcastApplicationQuit();
    static void BroadcastSceneLoaded(const std::string& sceneName);

private:
    static void StepFrame(float dt);
};

}  // namespace engine
