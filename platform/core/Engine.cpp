/*
 * Drives the engine frame by frame over one shared EngineState. Step runs the phases in a fixed
 * order: messages and starts, fixed steps, updates, routines, late updates, rendering,
 * end-of-frame routines, destruction and polling. Components sit in a registry and in one walk
 * list per frame hook, and leaving a list blanks a slot that is closed up later, so a running walk
 * keeps its indexes. Destruction is normally queued and carried out near the end of the frame.
 * Hooks run through Guard, so one that throws is logged and the frame goes on.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Debug.h"
#include "platform/core/EngineState.h"
#include "platform/core/FrameProfiler.h"
#include "platform/core/Time.h"

namespace engine {

EngineState& State() {
    static EngineState s;
    return s;
}

namespace {

// Each routine is asked in both ticks of a frame. EndOfFrame waits are ready only in the second
// tick, the other kinds only in the first. A Condition wait with no condition set is not ready in
// either.
bool RoutineReady(RoutineEntry& e, bool endOfFramePhase) {
    auto& p = e.handle.promise();
    if (Time::frameCount < p.notBeforeFrame) return false;
    switch (p.waitKind) {
        case Routine::WaitKind::EndOfFrame: return endOfFramePhase;
        case Routine::WaitKind::Frame: return !endOfFramePhase;
        case Routine::WaitKind::Condition: return !endOfFramePhase && p.condition && p.condition();
        case Routine::WaitKind::None: return !endOfFramePhase;
    }
    return false;
}

// Builds a log label such as "routine Fade of GameLaunch (Boot)"; the owner part is left out for
// routines started on the engine itself.
std::string RoutineWhere(RoutineEntry& e) {
    auto& name = e.handle.promise().state->name;
    std::string where = "routine " + (name.empty() ? std::string("<unnamed>") : name);
    if (e.owner) where += " of " + e.owner->typeName() + " (" + e.owner->name() + ")";
    return where;
}

}  // namespace

// Resumes one routine and settles its state; never lets an exception out.
void EngineAccess::Resume(RoutineEntry& e) {
    auto& p = e.handle.promise();
    // The old wait is cleared before resuming, because the routine sets its next one while it
    // runs.
    p.waitKind = Routine::WaitKind::None;
    p.condition = nullptr;
    // While running is set, the sweep, the tick and StopRoutinesOf leave this coroutine frame
    // alone, since it is on the call stack.
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) {
        p.state->done = true;
        if (p.error) {
            // The exception was kept in the promise; it is rethrown here just so that
            // LogCurrentException can read it.
            auto err = p.error;
            p.error = nullptr;
            try {
                std::rethrow_exception(err);
            } catch (...) {
                Debug::LogCurrentException(RoutineWhere(e));
            }
        }
    }
}

namespace {

// Frees routines that have finished or been stopped, then closes the gaps. This is also where a
// routine that was stopped while running gets destroyed.
void SweepRoutines() {
    auto& r = State().routines;
    for (auto& e : r) {
        if (!e || e->running) continue;
        auto& st = e->handle.promise().state;
        if (st->done || st->stopped) {
            // Set before destroy, because st refers into the promise that destroy frees. Handles
            // held elsewhere share the state and see the routine as done.
            st->done = true;
            e->handle.destroy();
            e.reset();
        }
    }
    r.erase(std::remove(r.begin(), r.end(), nullptr), r.end());
}

void TickRoutines(bool endOfFrame) {
    auto& r = State().routines;
    // The count is taken once, so a routine started during this tick is not resumed a second time
    // in it. Access goes by index because such a start may reallocate the vector.
    size_t n = r.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* e = r[i].get();
        if (!e || e->running) continue;
        auto st = e->handle.promise().state;
        if (st->done || st->stopped) continue;
        bool ready = false;
        try {
            ready = RoutineReady(*e, endOfFrame);
        } catch (...) {
            Debug::LogCurrentException(RoutineWhere(*e) + " (wait condition)");
            // A wait condition that throws ends its routine; otherwise it would throw and log
            // again on every tick.
            st->stopped = true;
            continue;
        }
        if (ready) EngineAccess::Resume(*e);
    }
    SweepRoutines();
}

}  // namespace

void EngineAccess::RunPendingStarts() {
    auto& s = State();
    // A Start may add or enable components that need a Start themselves, so the queue is worked
    // off in rounds. After eight rounds the rest waits for the next call, which keeps a chain of
    // such starts from hanging the frame.
    for (int round = 0; round < 8 && !s.pendingStart.empty(); ++round) {
        auto pending = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (auto& ref : pending) {
            Component* c = ref.get();
            if (!c || c->started_ || c->destroying_) continue;
            if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
            // Set before the call, so Start runs at most once even when it throws or the component
            // is queued twice.
            c->started_ = true;
            Engine::Guard(EngineAccess::Where(c, "Start"), [c] { c->Start(); });
        }
    }
}

void EngineAccess::ForEachStarted(FrameHook which, const char* hook, const std::function<void(Component*)>& fn) {
    auto& walk = State().frameHooks[which];
    const unsigned base = 1u << which;
    // Components added during the walk are appended beyond n and wait for the next one.
    const size_t n = walk.list.size();
    for (size_t i = 0; i < n && i < walk.list.size(); ++i) {
        Component* c = walk.list[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        // The hook's name for the log is made only when it throws: every frame walks every
        // component, and that walk must not allocate.
        const bool timed = FrameProfiler::Active();
        const auto began = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
        EngineAccess::GuardHook(c, hook, [&] { fn(c); });
        if (timed) FrameProfiler::Report(hook, c->typeName(), std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        // A class without a hook of its own leaves this walk after its first call.
        if (i < walk.list.size() && walk.list[i] == c && (c->baseFrameHooks_ & base)) LeaveFrameHook(c, which);
    }
}

void EngineAccess::LeaveFrameHook(Component* c, FrameHook which) {
    auto& walk = State().frameHooks[which];
    size_t& at = c->frameHookIndex_[which];
    if (at < walk.list.size() && walk.list[at] == c) {
        // The slot is blanked, not erased, so the indexes of a walk in progress and of the other
        // components stay valid. CompactRegistry uses the count of holes to decide when to close
        // the list up.
        walk.list[at] = nullptr;
        ++walk.holes;
    }
    // This index marks the component as out of the walk, so leaving a second time does nothing.
    at = static_cast<size_t>(-1);
}

namespace {

// Over a copy, so a hook may add or remove hooks; the copy's storage is kept between frames.
void RunHooks(std::vector<Hook>& hooks, const char* where) {
    static std::vector<Hook> copy;
    const size_t base = copy.size();  // a hook that steps a nested phase keeps the outer copy intact
    // A hook removed by an earlier hook of the same run is still called this time, and one added
    // now waits for the next run.
    copy.insert(copy.end(), hooks.begin(), hooks.end());
    const std::string label(where);
    const bool timed = FrameProfiler::Active();
    const auto began = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    for (size_t i = base; i < copy.size(); ++i) Engine::Guard(label, copy[i].fn);
    copy.resize(base);
    if (timed) FrameProfiler::Report(where, {}, std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
}

}  // namespace

// Closes the holes in the registry and the hook lists, keeping their order and giving each moved
// component its new index. With 10 slots, 5 holes are left alone and 6 are closed up; passing all
// closes any hole.
void EngineAccess::CompactRegistry(bool all) {
    auto& s = State();
    // Closed up only once the holes are half of a list, so that destroying a few components
    // costs the frame what they cost, not a walk over every component of the scene.
    auto due = [all](size_t holes, size_t size) { return holes > 0 && (all || holes * 2 > size); };
    if (due(s.holes, s.components.size())) {
        size_t w = 0;
        for (size_t i = 0; i < s.components.size(); ++i) {
            if (!s.components[i]) continue;
            s.components[i]->registryIndex_ = w;
            s.components[w++] = s.components[i];
        }
        s.components.resize(w);
        s.holes = 0;
    }
    for (int k = 0; k < kFrameHookCount; ++k) {
        auto& walk = s.frameHooks[k];
        if (!due(walk.holes, walk.list.size())) continue;
        size_t w = 0;
        for (size_t i = 0; i < walk.list.size(); ++i) {
            if (!walk.list[i]) continue;
            walk.list[i]->frameHookIndex_[k] = w;
            walk.list[w++] = walk.list[i];
        }
        walk.list.resize(w);
        walk.holes = 0;
    }
}

void EngineAccess::RunDeferredDestroys() {
    auto& s = State();
    // Destroy hooks may queue further destroys, which the next round picks up. Whatever is left
    // after 16 rounds stays queued for the next call.
    for (int round = 0; round < 16; ++round) {
        if (s.destroyObjects.empty() && s.destroyComponents.empty()) break;
        // The list is moved out first, because the hooks called below may append to it. The Refs
        // read as null for components that died in the meantime.
        auto comps = std::move(s.destroyComponents);
        s.destroyComponents.clear();
        for (auto& ref : comps)
            if (Component* c = ref.get()) EngineAccess::DestroyNow(c);
        auto objs = std::move(s.destroyObjects);
        s.destroyObjects.clear();
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) EngineAccess::DestroyNow(o);
    }
    EngineAccess::CompactRegistry();
}

// ---- EngineAccess ----

std::string EngineAccess::Where(Component* c, const char* hook) {
    // Gives labels such as "GameLaunch.Start (Boot)", with the scene object's name in the
    // brackets.
    return c->typeName() + "." + hook + " (" + (c->sceneObject() ? c->sceneObject()->name() : "") + ")";
}

void EngineAccess::Register(Component* c) {
    auto& s = State();
    // The component remembers its slot in each list, so that it can later be removed without a
    // search.
    c->registryIndex_ = s.components.size();
    s.components.push_back(c);
    for (int k = 0; k < kFrameHookCount; ++k) {
        c->frameHookIndex_[k] = s.frameHooks[k].list.size();
        s.frameHooks[k].list.push_back(c);
    }
}

void EngineAccess::Unregister(Component* c) {
    auto& s = State();
    // The slot is compared as well as the index, so a component that was never registered, or has
    // already left, blanks nothing.
    if (c->registryIndex_ < s.components.size() && s.components[c->registryIndex_] == c) {
        s.components[c->registryIndex_] = nullptr;
        ++s.holes;
    }
    c->registryIndex_ = static_cast<size_t>(-1);
    for (int k = 0; k < kFrameHookCount; ++k) LeaveFrameHook(c, static_cast<FrameHook>(k));
}

void EngineAccess::QueueStart(Component* c) {
    // A component that is disabled and enabled again after its Start is not queued once more.
    if (!c->started_) State().pendingStart.emplace_back(c);
}

void EngineAccess::StopRoutinesOf(Component* c) {
    for (auto& e : State().routines) {
        if (!e || e->owner != c) continue;
        // A routine may destroy its own component. Its frame cannot be freed while it runs, so it
        // is only marked here and the sweep frees it later.
        e->handle.promise().state->stopped = true;
        if (!e->running) {
            e->handle.promise().state->done = true;
            e->handle.destroy();
            e.reset();  // erased by the next sweep, so indexes of a running tick stay valid
        }
    }
}

// Marks the whole subtree and stops its routines at once, but queues just the top object, since
// destroying that one covers its children. During a reset outside a frame it is destroyed straight
// away.
void EngineAccess::QueueDestroy(SceneObject* o) {
    bool wasActive = o->activeInHierarchy();
    o->VisitAll([](SceneObject* x) {
        x->destroying_ = true;
        for (auto& c : x->components_) c->StopAllRoutines();
    });
    (void)wasActive;
    State().destroyObjects.emplace_back(o);
    if (!Engine::InFrame() && State().resetting) DestroyNow(o);
}

void EngineAccess::QueueDestroy(Component* c) {
    c->destroying_ = true;
    c->StopAllRoutines();
    State().destroyComponents.emplace_back(c);
}

// Runs OnDisable if an OnEnable is still open, then OnDestroy if the component ever awoke, and
// then frees it by erasing it from its object's list.
void EngineAccess::DestroyNow(Component* c) {
    SceneObject* o = c->sceneObject();
    c->destroying_ = true;
    if (c->enabledCalled_) {
        // Cleared before the hook, so destroying the component again from inside OnDisable does
        // not call OnDisable twice.
        c->enabledCalled_ = false;
        Engine::Guard(Where(c, "OnDisable"), [c] { c->OnDisable(); });
    }
    if (c->awoken_) Engine::Guard(Where(c, "OnDestroy"), [c] { c->OnDestroy(); });
    // Looked up only after the hooks, because they may have changed the object's component list.
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void EngineAccess::DestroyNow(SceneObject* o) {
    // Tells after the hooks whether one of them has already destroyed the object.
    Ref<SceneObject> keep(o);
    // Hooks of the whole subtree run before anything is freed.
    std::vector<Ref<Component>> comps;
    o->VisitAll([&](SceneObject* x) {
        x->destroying_ = true;
        for (auto& c : x->components_) comps.emplace_back(c.get());
    });
    // Every OnDisable in the subtree comes before the first OnDestroy. The Refs let both passes
    // skip components that a hook has freed.
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (!c) continue;
        c->destroying_ = true;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Engine::Guard(Where(c, "OnDisable"), [c] { c->OnDisable(); });
        }
    }
    for (auto& ref : comps) {
        Component* c = ref.get();
        if (c && c->awoken_) Engine::Guard(Where(c, "OnDestroy"), [c] { c->OnDestroy(); });
    }
    if (!keep) return;
    auto self = o->DetachFromOwner();
    self.reset();
}

void EngineAccess::RunLoadScene(const std::string& name) {
    auto& s = State();
    if (s.active) {
        std::vector<Ref<SceneObject>> roots;
        // Roots are gathered first, because destroying one changes the list being read. Only the
        // active scene is emptied; objects of the persistent scene survive the load.
        for (auto& r : s.active->roots_) roots.emplace_back(r.get());
        for (auto& r : roots)
            if (r) DestroyNow(r.get());
    }
    s.active = std::make_unique<Scene>(name);
    // Sent after the new scene is in place, so objects that hooks create now do not land in the
    // old one.
    Engine::BroadcastSceneLoaded(name);
}

// ---- Engine ----

FramePhase Engine::Phase() { return State().phase; }
bool Engine::InFrame() { return State().phase != FramePhase::Idle; }

namespace {
double SecondsSince(std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}
}  // namespace

void Engine::Step(float dt) {
    const bool timed = FrameProfiler::Active();
    const auto began = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    StepFrame(dt);
    if (timed) FrameProfiler::Report("frame", {}, SecondsSince(began));
}

void Engine::StepFrame(float dt) {
    auto& s = State();
    if (dt < 0) dt = 0;
    Time::unscaledDeltaTime = dt;
    float clamped = std::min(dt, Time::maximumDeltaTime);
    // The frame time is capped first and scaled after. With a cap of 0.25 and a time scale of 2, a
    // dt of 1 gives a deltaTime of 0.5, while the unscaled clocks still advance by 1.
    Time::deltaTime = clamped * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    Time::realtimeSinceStartup += dt;

    // Input first: every hook of the frame sees the same touches.
    RunHooks(s.frameStartHooks, "frame start");

    // In a step that is not nested in another, the frame-start hooks ran with the phase still
    // Idle, so InFrame() turns true only here.
    s.phase = FramePhase::Messages;
    DeliverQueuedMessages();
    // Runs after the messages, so a component that a message handler adds or enables can start in
    // this same frame.
    EngineAccess::RunPendingStarts();

    s.phase = FramePhase::Fixed;
    // Time short of a full step is carried over: with 0.05 gathered and steps of 0.02, two steps
    // run and 0.01 stays for the next frame.
    s.fixedAccumulator += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    // Bounded: a long frame runs at most as many steps as the maximum frame time allows.
    int maxSteps = std::max(1, static_cast<int>(Time::maximumDeltaTime / Time::fixedDeltaTime + 0.5f));
    // With a maximum of 0.1 and steps of 0.02 the bound is 5. The tiny addend lets a step run when
    // rounding has left the sum a hair short.
    for (int i = 0; i < maxSteps && s.fixedAccumulator + 1e-9 >= Time::fixedDeltaTime; ++i) {
        s.fixedAccumulator -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedTimeStep = true;
        // Fixed hooks read the step length as deltaTime; the frame's own value is put back after
        // each step.
        Time::deltaTime = Time::fixedDeltaTime;
        EngineAccess::ForEachStarted(kFixedUpdateHook, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    // A backlog beyond one step is dropped, not caught up later. At a time scale of 2, a capped
    // 0.1 becomes 0.2, five steps of 0.02 use half, and the other 0.1 is discarded.
    if (s.fixedAccumulator > Time::fixedDeltaTime) s.fixedAccumulator = 0.0;
    // Components enabled during the fixed steps get their Start before the first Update.
    EngineAccess::RunPendingStarts();

    s.phase = FramePhase::Update;
    RunHooks(s.earlyUpdateHooks, "early update");
    EngineAccess::ForEachStarted(kUpdateHook, "Update", [](Component* c) { c->Update(); });
    RunHooks(s.updateHooks, "update");

    s.phase = FramePhase::Routines;
    const bool timedRoutines = FrameProfiler::Active();
    const auto routines = timedRoutines ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    TickRoutines(false);
    if (timedRoutines) FrameProfiler::Report("routines", {}, SecondsSince(routines));

    s.phase = FramePhase::LateUpdate;
    EngineAccess::ForEachStarted(kLateUpdateHook, "LateUpdate", [](Component* c) { c->LateUpdate(); });

    s.phase = FramePhase::Render;
    RunHooks(s.renderHooks, "render");
    s.phase = FramePhase::PostRender;
    RunHooks(s.postRenderHooks, "post-render");

    s.phase = FramePhase::EndOfFrame;
    // Routines waiting for the end of the frame resume after rendering but before destruction, so
    // they can still reach objects marked for destruction.
    TickRoutines(true);

    s.phase = FramePhase::Destroy;
    EngineAccess::RunDeferredDestroys();
    if (s.hasPendingSceneLoad) {
        // Cleared before loading, so that a load requested by a hook meanwhile stays pending for
        // the next frame.
        s.hasPendingSceneLoad = false;
        EngineAccess::RunLoadScene(s.pendingSceneLoad);
        // A second pass for what the hooks of the old and new scene queued during the load.
        EngineAccess::RunDeferredDestroys();
    }

    s.phase = FramePhase::Poll;
    RunHooks(s.pollers, "poll");

    s.phase = FramePhase::Idle;
    ++Time::frameCount;
}

// Takes the engine back to an empty state: objects of both scenes go first, then queues, routines
// and hooks, and the clock last. The calling thread becomes the main thread. The reset hooks
// themselves are kept, so they need registering only once.
void Engine::Reset() {
    auto& s = State();
    // Together with the Idle phase, this makes an object destroyed by a teardown hook go at once
    // instead of into a queue that no frame would work off.
    s.resetting = true;
    s.phase = FramePhase::Idle;
    BindMainThread();
    // Hooks may create objects while tearing down (a singleton re-created in OnDestroy);
    // a few rounds catch those too.
    for (int round = 0; round < 8; ++round) {
        std::vector<Ref<SceneObject>> roots;
        for (Scene* sc : {s.active.get(), s.persistent.get()})
            if (sc)
                for (auto& r : sc->roots_) roots.emplace_back(r.get());
        if (roots.empty()) break;
        for (auto& r : roots)
            if (r) EngineAccess::DestroyNow(r.get());
    }
    s.destroyObjects.clear();
    s.destroyComponents.clear();
    for (auto& e : s.routines) {
        if (!e) continue;
        e->handle.promise().state->stopped = true;
        e->handle.promise().state->done = true;
        e->handle.destroy();
    }
    s.routines.clear();
    s.pendingStart.clear();
    {
        std::lock_guard<std::mutex> lock(s.messageMutex);
        s.messages.clear();
    }
    s.frameStartHooks.clear();
    s.earlyUpdateHooks.clear();
    s.updateHooks.clear();
    s.pollers.clear();
    s.renderHooks.clear();
    s.postRenderHooks.clear();
    s.active.reset();
    s.persistent.reset();
    s.hasPendingSceneLoad = false;
    // Closes every hole, however few there are.
    EngineAccess::CompactRegistry(true);
    s.fixedAccumulator = 0.0;
    s.quit = false;
    // Runs while the log listeners are still attached, so they hear anything these hooks log.
    for (auto& h : s.resetHooks) h();
    Debug::ClearListeners();
    Time::ResetClock();
    s.resetting = false;
}

void Engine::AddResetHook(std::function<void()> hook) { State().resetHooks.push_back(std::move(hook)); }

bool Engine::SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    SceneObject* o = SceneObject::Find(objectName);
    if (!o) return false;
    bool handled = false;
    std::vector<Ref<Component>> comps;
    // Collected as Refs, because a handler may add or destroy components of this object.
    for (auto& c : o->components()) comps.emplace_back(c.get());
    // HandleMessage stands on the left of the "or", so each live component gets the message even
    // after another has handled it.
    for (auto& ref : comps)
        if (Component* c = ref.get(); c && !c->destroying_) handled = c->HandleMessage(method, text) || handled;
    return handled;
}

// Only queues the message under the lock, so other threads may call it; delivery happens at the
// start of the next frame's message phase.
void Engine::PostMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    auto& s = State();
    std::lock_guard<std::mutex> lock(s.messageMutex);
    s.messages.push_back({objectName, method, text});
}

void Engine::DeliverQueuedMessages() {
    auto& s = State();
    {
        // The usual frame has nothing queued and must allocate nothing (an empty queue does).
        std::lock_guard<std::mutex> lock(s.messageMutex);
        if (s.messages.empty()) return;
    }
    std::deque<QueuedMessage> batch;
    {
        std::lock_guard<std::mutex> lock(s.messageMutex);
        // The queue is swapped out and handled without the lock. A handler may therefore post
        // again without deadlocking, and its message waits for the next delivery.
        batch.swap(s.messages);
    }
    for (auto& m : batch) {
        if (!SendMessage(m.objectName, m.method, m.text))
            Debug::LogWarning("SendMessage: no receiver for " + m.objectName + "." + m.method);
    }
}

RoutineHandle Engine::StartRoutine(Routine routine, std::string name) {
    auto h = routine.Release();
    // An empty routine yields a handle that is already done, so callers need no null check.
    if (!h) {
        auto st = std::make_shared<RoutineState>();
        st->done = true;
        return st;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = h;
    // Without an owner, destroying a component does not stop this routine; it runs until it
    // finishes, is stopped through its handle or the engine resets.
    entry->owner = nullptr;
    h.promise().state->name = std::move(name);
    RoutineHandle st = h.promise().state;
    // The entry itself stays in place when the vector grows, so this pointer survives the routine
    // starting others during its first run.
    RoutineEntry* raw = entry.get();
    State().routines.push_back(std::move(entry));
    EngineAccess::Resume(*raw);
    return st;
}

int Engine::AddFrameStartHook(std::function<void()> fn) {
    // Ids come from one counter shared by all hook lists, and a reset does not restart it. An old
    // id therefore cannot remove a newer hook.
    int id = State().nextHookId++;
    State().frameStartHooks.push_back({id, std::move(fn)});
    return id;
}
int Engine::AddEarlyUpdateHook(std::function<void()> fn) {
    int id = State().nextHookId++;
    State().earlyUpdateHooks.push_back({id, std::move(fn)});
    return id;
}
int Engine::AddUpdateHook(std::function<void()> fn) {
    int id = State().nextHookId++;
    State().updateHooks.push_back({id, std::move(fn)});
    return id;
}
int Engine::AddPoller(std::function<void()> fn) {
    int id = State().nextHookId++;
    State().pollers.push_back({id, std::move(fn)});
    return id;
}
int Engine::AddRenderHook(std::function<void()> fn) {
    int id = State().nextHookId++;
    State().renderHooks.push_back({id, std::move(fn)});
    return id;
}
int Engine::AddPostRenderHook(std::function<void()> fn) {
    int id = State().nextHookId++;
    State().postRenderHooks.push_back({id, std::move(fn)});
    return id;
}
// The id does not tell which list holds the hook, so all are searched; an unknown id changes
// nothing.
void Engine::RemoveHook(int id) {
    for (auto* list : {&State().frameStartHooks, &State().earlyUpdateHooks, &State().updateHooks, &State().pollers,
                       &State().renderHooks, &State().postRenderHooks})
        list->erase(std::remove_if(list->begin(), list->end(), [id](const Hook& h) { return h.id == id; }),
                    list->end());
}

// Returns false when fn threw, after logging the exception under the given label.
bool Engine::Guard(const std::string& where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (...) {
        Debug::LogCurrentException(where);
        return false;
    }
}

bool Engine::IsMainThread() { return std::this_thread::get_id() == State().mainThread; }
void Engine::BindMainThread() { State().mainThread = std::this_thread::get_id(); }
bool Engine::QuitRequested() { return State().quit; }
void Engine::RequestQuit() { State().quit = true; }

template <typename Fn>
static void Broadcast(const char* hook, Fn fn) {
    // Receivers are fixed before the first call, so components created by a hook are left out, and
    // the Refs skip those that a hook destroys. One disabled on the way is still called.
    std::vector<Ref<Component>> comps;
    for (Component* c : State().components)
        if (c && c->isActiveAndEnabled()) comps.emplace_back(c);
    for (auto& ref : comps)
        if (Component* c = ref.get()) Engine::Guard(EngineAccess::Where(c, hook), [&] { fn(c); });
}

void Engine::BroadcastApplicationPause(bool paused) {
    Broadcast("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::BroadcastApplicationQuit() {
    Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
}
void Engine::BroadcastSceneLoaded(const std::string& sceneName) {
    Broadcast("OnSceneLoaded", [&](Component* c) { c->OnSceneLoaded(sceneName); });
}

}  // namespace engine
