#pragma once
// Typed calls into Lua. A component binds each Lua global it calls once, by name, and keeps the
// callback; every call is protected. The neutral result R{} comes back when the callback is
// unbound, when its environment has been disposed since (a rebuilt environment is not followed:
// bind again), and when the Lua call fails; a failure is logged on the engine log with the Lua
// message and stack, unless the caller takes it through Invoke and logs its own line.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/lua/EnvCore.h"
#include "platform/lua/LuaError.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaValue.h"

namespace lua {

class LuaEnv;

namespace detail {
// The global `name` of env (raw read) when it is a function; an empty reference otherwise.
LuaRef GlobalFunction(LuaEnv* env, const std::string& name);
}  // namespace detail

template <typename Sig>
class LuaCallback;

template <typename R, typename... A>
class LuaCallback<R(A...)> {
public:
    LuaCallback() = default;

    // Reads the global now; anything but a function leaves the callback unbound. A null env
    // unbinds.
    bool Bind(LuaEnv* env, const std::string& globalName) {
        fn_ = detail::GlobalFunction(env, globalName);
        name_ = globalName;
        return IsBound();
    }
    bool Bind(LuaEnv& env, const std::string& globalName) { return Bind(&env, globalName); }
    // A function value already held (empty or non-function: unbound).
    static LuaCallback FromRef(LuaRef fn, std::string name) {
        LuaCallback cb;
        if (fn.IsFunction()) cb.fn_ = std::move(fn);
        cb.name_ = std::move(name);
        return cb;
    }
    void Reset() { fn_ = LuaRef(); }

    // Bound to a function of an environment that is still open.
    bool IsBound() const { return fn_.Valid(); }
    explicit operator bool() const { return IsBound(); }
    const std::string& Name() const { return name_; }

    R operator()(A... args) const {
        auto result = Invoke(std::forward<A>(args)...);
        if (result.status == CallStatus::Error) detail::LogScriptError(name_, result.error);
        if constexpr (!std::is_void_v<R>) return std::move(result.value);
    }

    // The call with its outcome, for callers that log failures in their own words.
    LuaResult<R> Invoke(A... args) const {
        LuaResult<R> result;
        // A copy: the call may drop this callback's own reference.
        std::shared_ptr<detail::EnvCore> core = fn_.Core();
        if (!core || (result.status = detail::Enter(*core, result.error)) != CallStatus::Ok) return result;
        detail::CallScope scope(*core);
        lua_State* L = core->L;
        const int base = lua_gettop(L);
        try {
            // Always checked: inside a coroutine the main state's free space is not guaranteed.
            detail::CheckStack(L, static_cast<int>(sizeof...(A)) + 3);
            detail::PushTraceback(*core);
            lua_rawgeti(L, LUA_REGISTRYINDEX, fn_.RefId());
            (detail::PushAs<A>(L, args), ...);
        } catch (const std::exception& e) {
            lua_settop(L, base);
            result.status = CallStatus::Error;
            result.error.message = std::string("bad argument: ") + e.what();
            return result;
        }
        constexpr int kResults = std::is_void_v<R> ? 0 : 1;
        if (!detail::ProtectedCallAfterHandler(*core, static_cast<int>(sizeof...(A)), kResults, result.error)) {
            result.status = CallStatus::Error;
            return result;
        }
        result.status = CallStatus::Ok;
        if constexpr (!std::is_void_v<R>) ReadResult(L, result);
        lua_settop(L, base);
        return result;
    }

private:
    // A nil result is the neutral value, as Lua's "nothing".
    static void ReadResult(lua_State* L, LuaResult<R>& result) {
        if (lua_isnil(L, -1)) return;
        try {
            result.value = Value<R>::Get(L, -1);
        } catch (const std::exception& e) {
            result.status = CallStatus::Error;
            result.error.message = std::string("bad result: ") + e.what();
        }
    }

    LuaRef fn_;
    std::string name_;
};

// A Lua function where native code takes a std::function: calling it after the environment
// is gone does nothing and gives R{}. nil gives an empty std::function.
template <typename R, typename... A>
struct Value<std::function<R(A...)>> {
    static constexpr bool kIsValue = true;
    static std::function<R(A...)> Get(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return {};
        if (lua_type(L, idx) != LUA_TFUNCTION) detail::ThrowExpected(L, idx, "function");
        auto cb = LuaCallback<R(A...)>::FromRef(LuaRef::FromStack(L, idx), "Lua function");
        return [cb](A... args) -> R { return cb(std::forward<A>(args)...); };
    }
    static int Push(lua_State* L, const std::function<R(A...)>&) {
        lua_pushnil(L);  // native functions reach Lua only through bindings
        return 1;
    }
};

}  // namespace lua
