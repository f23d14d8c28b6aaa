#pragma once
// Routines: C++20 coroutines that resume across frames. A routine runs synchronously up to its
// first wait; the engine resumes it in the routine phase of a later frame (or at end of frame).
// Every wait suspends at least until the next frame, even when what it waits on is already done.
// g++ 12 destroys temporaries of a co_await operand twice: a wait whose condition owns memory
// (a lambda capturing a std::string, a Ref, a shared_ptr) is named first and then awaited:
//     WaitWhile busy{[self] { return self && self->Busy(); }};
//     co_await busy;
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace engine {

class Component;

// Anything a routine can wait on until it is done (asset loads, web requests...).
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool isDone() const = 0;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds { float seconds; };          // scaled game time
struct WaitForSecondsRealtime { float seconds; };  // unscaled time
struct WaitUntil { std::function<bool()> condition; };
struct WaitWhile { std::function<bool()> condition; };

// Shared between the scheduler and every handle: lets others wait on, or stop, a routine.
struct RoutineState {
    bool done = false;
    bool stopped = false;
    std::string name;
};
using RoutineHandle = std::shared_ptr<RoutineState>;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Frame, EndOfFrame, Condition };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        long long notBeforeFrame = 0;
        std::function<bool()> condition;
        std::exception_ptr error;
        RoutineHandle state = std::make_shared<RoutineState>();
        Component* owner = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct Suspend {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct MaybeSuspend {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };

        Suspend await_transform(WaitForNextFrame);
        Suspend await_transform(WaitForEndOfFrame);
        Suspend await_transform(WaitForSeconds w);
        Suspend await_transform(WaitForSecondsRealtime w);
        MaybeSuspend await_transform(WaitUntil w);
        MaybeSuspend await_transform(WaitWhile w);
        // Starts the routine on the same owner and waits until it ends.
        MaybeSuspend await_transform(Routine&& inner);
        MaybeSuspend await_transform(RoutineHandle other);
        template <typename T>
            requires std::is_base_of_v<AsyncOperation, T>
        MaybeSuspend await_transform(T& op) {
            return WaitOn([&op] { return op.isDone(); });
        }
        template <typename T>
            requires std::is_base_of_v<AsyncOperation, T>
        MaybeSuspend await_transform(const std::shared_ptr<T>& op) {
            auto keep = op;
            return WaitOn([keep] { return !keep || keep->isDone(); });
        }

    private:
        MaybeSuspend WaitOn(std::function<bool()> ready);
        void WaitFrames();
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

}  // namespace engine
