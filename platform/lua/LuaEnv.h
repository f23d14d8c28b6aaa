#pragma once
// One Lua environment: a LuaJIT state with the standard libraries, created and disposed
// explicitly by its host. Scripts come only from the loaders installed here: package.path and
// package.cpath are empty and package.loaders holds the preload loader followed by ours.
// Everything that runs Lua goes through this class or a LuaCallback, so each call is protected
// and counted; disposing while Lua code runs is deferred until the outermost call returns.
#include <lua.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/lua/EnvCore.h"
#include "platform/lua/LuaError.h"
#include "platform/lua/LuaRef.h"
#include "platform/lua/LuaValue.h"

namespace lua {

class LuaEnv {
public:
    using Loader = detail::Loader;

    // Null when the VM could not be created.
    static std::unique_ptr<LuaEnv> Create();
    // Disposes; while a call runs, the state closes when it returns (the core outlives us).
    ~LuaEnv();
    LuaEnv(const LuaEnv&) = delete;
    LuaEnv& operator=(const LuaEnv&) = delete;

    // Runs a chunk under its name (errors read [string "name"]:line:). Unbound once disposed.
    CallResult DoString(const std::string& chunk, const std::string& chunkName = "chunk");
    // Runs a chunk and converts its first result.
    template <typename R>
    LuaResult<R> Eval(const std::string& chunk, const std::string& chunkName = "chunk");

    // A loader for require, tried after package.preload and the loaders added before it. It gets
    // the module name in `fileName`, may rewrite it (the chunk is named "@" + fileName, so errors
    // read "UI/Login/View.lua:3:"), and gives the chunk's bytes (source or bytecode) or nullopt.
    void AddLoader(Loader loader);
    // A native module that require(name) opens: package.preload[name] = open.
    void AddBuiltin(const std::string& name, lua_CFunction open);

    // Globals, read and written raw (a strict-mode metatable on _G is not triggered).
    LuaRef GetGlobal(const std::string& name) const;
    template <typename T>
    void SetGlobal(const std::string& name, const T& value);

    // Releases references dropped on other threads; the host calls it once in a while.
    void Tick();
    void FullGC();

    // Closes the state now and returns true; while Lua code of this environment runs, the state
    // is closed right after the outermost call returns instead, and false comes back.
    bool Dispose();
    // For a host that rebuilds its environment on a request from Lua: the handler set below
    // runs right after the outermost running call returns (at once outside any call); without
    // a handler the state is closed.
    void RequestDispose();
    void SetDeferredDisposeHandler(std::function<void()> handler);
    bool DisposeRequested() const { return core_->disposeRequested || core_->closeRequested; }
    bool InCall() const { return core_->callDepth > 0; }
    bool IsDisposed() const { return !core_->Open(); }

    // The state, null once disposed. Code that calls into it directly must use the protected
    // helpers of this layer so errors carry the stack and a deferred dispose is honoured.
    lua_State* State() const { return core_->L; }
    const std::shared_ptr<detail::EnvCore>& Core() const { return core_; }

private:
    explicit LuaEnv(std::shared_ptr<detail::EnvCore> core);
    std::shared_ptr<detail::EnvCore> core_;
};

template <typename R>
LuaResult<R> LuaEnv::Eval(const std::string& chunk, const std::string& chunkName) {
    LuaResult<R> result;
    // A copy: a dispose handler may destroy this object when the call returns.
    std::shared_ptr<detail::EnvCore> core = core_;
    if ((result.status = detail::Enter(*core, result.error)) != CallStatus::Ok) return result;
    detail::CallScope scope(*core);
    lua_State* L = core->L;
    const int base = lua_gettop(L);
    if (!lua_checkstack(L, 3)) {
        result.status = CallStatus::Error;
        result.error.message = "Lua stack overflow";
        return result;
    }
    if (!detail::LoadChunk(L, chunk, chunkName, result.error) || !detail::ProtectedCall(*core, 0, 1, result.error)) {
        result.status = CallStatus::Error;
        lua_settop(L, base);
        return result;
    }
    result.status = CallStatus::Ok;
    try {
        if (!lua_isnil(L, -1)) result.value = Value<R>::Get(L, -1);
    } catch (const std::exception& e) {
        result.status = CallStatus::Error;
        result.error.message = std::string("bad result: ") + e.what();
    }
    lua_settop(L, base);
    return result;
}

template <typename T>
void LuaEnv::SetGlobal(const std::string& name, const T& value) {
    lua_State* L = core_->L;
    if (!L) throw Error("the Lua environment is disposed");
    detail::StackGuard guard(L);
    lua_pushlstring(L, name.data(), name.size());
    detail::PushAs<T>(L, value);
    lua_rawset(L, LUA_GLOBALSINDEX);
}

}  // namespace lua
