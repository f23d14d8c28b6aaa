/*
 * Turns each co_await into wait data on the promise and starts routines on components. A wait
 * records its kind and the earliest frame to resume in, plus a condition where there is one, and
 * then suspends. Component::StartRoutine takes over the coroutine, registers an entry in the
 * engine state and runs it to its first wait. Callers follow it through the RoutineState that
 * promise and handles share.
 */
#include "platform/core/Routine.h"

#include "platform/core/Component.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineState.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
// Waits started inside a frame resume from the next one; between frames, from the coming one.
long long NextFrame() { return Engine::InFrame() ? Time::frameCount + 1 : Time::frameCount; }
}  // namespace

void Routine::promise_type::WaitFrames() {
    waitKind = WaitKind::Frame;
    notBeforeFrame = NextFrame();
}

Routine::promise_type::MaybeSuspend Routine::promise_type::WaitOn(std::function<bool()> ready) {
    waitKind = WaitKind::Condition;
    notBeforeFrame = NextFrame();
    condition = std::move(ready);
    return MaybeSuspend{false};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForNextFrame) {
    WaitFrames();
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
    waitKind = WaitKind::EndOfFrame;
    bool beforeEnd = Engine::InFrame() && Engine::Phase() < FramePhase::EndOfFrame;
    // In frame 10, a wait begun before the end-of-frame phase may resume in frame 10, and one
    // begun in that phase not before 11. Between frames, frameCount stands for the coming frame.
    notBeforeFrame = (beforeEnd || !Engine::InFrame()) ? Time::frameCount : Time::frameCount + 1;
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
    // The deadline is fixed when the wait starts: 2 seconds begun at time 5 are over once time
    // reaches 7.
    double until = Time::time + w.seconds;
    WaitOn([until] { return Time::time >= until; });
    return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    double until = Time::realtimeSinceStartup + w.seconds;
    WaitOn([until] { return Time::realtimeSinceStartup >= until; });
    return {};
}

Routine::promise_type::MaybeSuspend Routine::promise_type::await_transform(WaitUntil w) {
    auto c = std::move(w.condition);
    return WaitOn([c] { return c(); });
}

Routine::promise_type::MaybeSuspend Routine::promise_type::await_transform(WaitWhile w) {
    auto c = std::move(w.condition);
    return WaitOn([c] { return !c(); });
}

Routine::promise_type::MaybeSuspend Routine::promise_type::await_transform(Routine&& inner) {
    // The inner routine runs to its own first wait right here, before the outer one suspends.
    RoutineHandle h = owner ? owner->StartRoutine(std::move(inner)) : Engine::StartRoutine(std::move(inner));
    return WaitOn([h] { return h->done; });
}

Routine::promise_type::MaybeSuspend Routine::promise_type::await_transform(RoutineHandle other) {
    return WaitOn([other] { return !other || other->done; });
}

// ---- Component's routine API ----

RoutineHandle Component::StartRoutine(Routine routine, std::string name) {
    // Ownership leaves the Routine, so from here on the coroutine must be destroyed by hand or
    // given to an entry.
    auto h = routine.Release();
    if (!h) {
        auto st = std::make_shared<RoutineState>();
        // Marked done so that a routine waiting on this handle does not wait forever.
        st->done = true;
        return st;
    }
    if (destroying_ || !owner_ || !owner_->activeInHierarchy()) {
        // The engine refuses routines on inactive objects; the routine never runs.
        auto st = h.promise().state;
        st->done = st->stopped = true;
        // The state was copied out first because destroy frees the promise that holds it.
        h.destroy();
        return st;
    }
    h.promise().owner = this;
    h.promise().state->name = std::move(name);
    RoutineHandle st = h.promise().state;
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = h;
    entry->owner = this;
    // The entry sits on the heap, so raw stays valid when the entry's unique_ptr moves into the
    // container.
    RoutineEntry* raw = entry.get();
    State().routines.push_back(std::move(entry));
    EngineAccess::Resume(*raw);  // runs synchronously up to the first wait
    return st;
}

void Component::StopRoutine(const RoutineHandle& handle) {
    // Only sets the flag; the coroutine is not destroyed here, so a running routine can call this
    // on its own handle.
    if (handle) handle->stopped = true;
}

void Component::StopAllRoutines() { EngineAccess::StopRoutinesOf(this); }

}  // namespace engine
