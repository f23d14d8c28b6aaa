#pragma once
// The part of a Lua environment that outlives its owner for as long as anything refers to it:
// callbacks, references and running calls hold it, so they can tell when the state is closed
// and never call into it afterwards.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/lua/LuaError.h"

namespace lua::detail {

struct ClassInfo;
struct FunctionSet;

// Given a module name, returns the chunk's bytes and may rename `fileName` to the chunk's file name.
using Loader = std::function<std::optional<std::string>(std::string& fileName)>;

struct EnvCore : std::enable_shared_from_this<EnvCore> {
    EnvCore();
    ~EnvCore();
    EnvCore(const EnvCore&) = delete;
    EnvCore& operator=(const EnvCore&) = delete;

    lua_State* L = nullptr;  // null once closed
    std::thread::id owner;
    int callDepth = 0;
    bool disposeRequested = false;  // run deferredDispose when the outermost call returns
    bool closeRequested = false;    // close when the outermost call returns
    std::function<void()> deferredDispose;
    int tracebackRef = LUA_NOREF;

    // Glue that Lua closures point at; freed only after the state is closed.
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::vector<std::unique_ptr<FunctionSet>> functions;
    std::vector<std::unique_ptr<Loader>> loaders;

    bool Open() const { return L != nullptr; }
    bool OnOwnerThread() const { return std::this_thread::get_id() == owner; }
    // Drops a registry reference now when that is safe, else at the next ReleasePending.
    void Unref(int ref);
    void ReleasePending();
    // Closes the state at once; callers make sure no Lua call of this state is running.
    void Close();

private:
    std::mutex pendingMutex_;
    std::vector<int> pendingUnrefs_;
};

// The core that owns L (or the coroutine L belongs to); null for a state we did not create.
EnvCore* CoreOf(lua_State* L);

// Set-up of a new state: makes CoreOf(L) find `core`; returns the handler's registry reference.
void RegisterCore(lua_State* L, EnvCore* core);
int RefTracebackHandler(lua_State* L);

// Whether a call may enter the core now: Ok, Unbound (closed) or Error (a foreign thread).
CallStatus Enter(const EnvCore& core, ScriptError& err);

// Counts running calls; when the outermost one returns, a dispose requested meanwhile happens.
// The caller holds a shared_ptr to the core that outlives the scope: the dispose may drop
// every other owner.
class CallScope {
public:
    explicit CallScope(EnvCore& core) : core_(core) { ++core_.callDepth; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    EnvCore& core_;
};

// Calls the function lying below `nargs` arguments at the top of the core's stack, with the
// traceback handler. On success `nresults` values replace function and arguments; on failure
// `err` holds message and stack and function and arguments are gone.
bool ProtectedCall(EnvCore& core, int nargs, int nresults, ScriptError& err);
// The same with the handler already pushed (PushTraceback) below function and arguments; on
// failure the stack is cut back to below the handler, on success the handler stays.
void PushTraceback(EnvCore& core);
bool ProtectedCallAfterHandler(EnvCore& core, int nargs, int nresults, ScriptError& err);

// Loads a chunk onto the stack; false with the syntax error in `err`.
bool LoadChunk(lua_State* L, const std::string& chunk, const std::string& chunkName, ScriptError& err);

// Logs a failed call on the engine log as "<what> err : <message>\n<stack>".
void LogScriptError(const std::string& what, const ScriptError& err);

int AbsIndex(lua_State* L, int idx);

// Restores the stack height when a conversion throws half-way.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* L_;
    int top_;
};

}  // namespace lua::detail
