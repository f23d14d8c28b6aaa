/*
 * Builds a Lua state, restricts where its scripts can come from and runs chunks in it under a call
 * count. Create does the set-up inside a protected call and only then wraps the shared core in a
 * LuaEnv. The state belongs to the core, so a running call that holds a copy of the core survives
 * the destruction of the LuaEnv. Closing depends on callDepth: at zero it happens at once,
 * otherwise a flag is left on the core for the outermost CallScope to act on.
 */
#include "platform/lua/LuaEnv.h"

#include <cstdio>

#include "platform/lua/LuaCallback.h"

namespace lua {

namespace {

// Runs protected, so running out of memory while setting up fails Create instead of aborting.
int SetupState(lua_State* L) {
    // lua_cpcall passes its pointer as a light userdata, the only argument on the stack.
    auto* core = static_cast<detail::EnvCore*>(lua_touserdata(L, 1));
    luaL_openlibs(L);
    detail::RegisterCore(L, core);
    core->tracebackRef = detail::RefTracebackHandler(L);
    lua_getglobal(L, "package");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "path");
    lua_pushliteral(L, "");
    lua_setfield(L, -2, "cpath");
    // Only the preload loader stays: the file-system loaders go, ours follow it.
    lua_getfield(L, -1, "loaders");
    // The length is read once and the slots are cleared from the end down to 2: with four loaders,
    // 4, 3 and 2 go and slot 1 stays. AddLoader then appends at length + 1, so the first native
    // loader lands in slot 2.
    for (int i = static_cast<int>(lua_objlen(L, -1)); i >= 2; --i) {
        lua_pushnil(L);
        lua_rawseti(L, -2, i);
    }
    lua_pop(L, 1);
    // Scripts come only from the loaders: no chunk is read from the file system and no native
    // library is loaded by name.
    lua_pushnil(L);
    lua_setfield(L, -2, "loadlib");
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_newtable(L);
    lua_setglobal(L, "Client");
    return 0;
}

// -1 with `failure` filled when require must fail; the C++ objects are gone before lua_error.
int CallLoader(lua_State* L, detail::Loader& loader, char* failure, size_t size) {
    // The pointer belongs to the Lua string at index 1, so that argument has to stay on the stack
    // while `name` is in use.
    const char* name = lua_tostring(L, 1);
    if (!name) name = "?";
    try {
        std::string fileName = name;
        std::optional<std::string> bytes = loader(fileName);
        // A missing script is no failure: require collects strings returned by loaders, goes on to
        // the next one and shows them all if none finds the module.
        if (!bytes) {
            lua_pushfstring(L, "\n\tno script for module '%s' from the native loader", name);
            return 1;
        }
        // The leading "@" tells Lua that the chunk name is a file name, so messages show it as a
        // plain path.
        std::string chunkName = "@" + fileName;
        if (luaL_loadbuffer(L, bytes->data(), bytes->size(), chunkName.c_str()) != 0) {
            std::snprintf(failure, size, "error loading module '%s' from '%s':\n\t%s", name, fileName.c_str(),
                          lua_tostring(L, -1));
            return -1;
        }
        // The compiled chunk is on top of the stack; require calls it to run the module.
        return 1;
    } catch (const std::exception& e) {
        std::snprintf(failure, size, "native loader failed for module '%s': %s", name, e.what());
    } catch (...) {
        std::snprintf(failure, size, "native loader failed for module '%s': unknown exception", name);
    }
    return -1;
}

// The upvalue is a bare pointer to a Loader owned by the core. The raise happens here, where only
// a char array and plain values are live, because lua_error does not return and must not skip C++
// destructors.
int RunLoader(lua_State* L) {
    auto* loader = static_cast<detail::Loader*>(lua_touserdata(L, lua_upvalueindex(1)));
    char failure[1024];
    int results = CallLoader(L, *loader, failure, sizeof failure);
    if (results >= 0) return results;
    lua_pushstring(L, failure);
    return lua_error(L);
}

}  // namespace

std::unique_ptr<LuaEnv> LuaEnv::Create() {
    lua_State* L = luaL_newstate();
    if (!L) return nullptr;
    auto core = std::make_shared<detail::EnvCore>();
    core->L = L;
    // The core already holds L at this point, so a failed set-up can be undone through Close.
    if (lua_cpcall(L, SetupState, core.get()) != 0) {
        core->Close();
        return nullptr;
    }
    return std::unique_ptr<LuaEnv>(new LuaEnv(std::move(core)));
}

LuaEnv::LuaEnv(std::shared_ptr<detail::EnvCore> core) : core_(std::move(core)) {}

LuaEnv::~LuaEnv() {
    // The handler belongs to the host and must not run on behalf of an object that is gone. With
    // it and its request cleared, Dispose either closes now or leaves closeRequested for the
    // outermost call.
    core_->deferredDispose = nullptr;
    core_->disposeRequested = false;
    Dispose();
}

CallResult LuaEnv::DoString(const std::string& chunk, const std::string& chunkName) {
    CallResult result;
    // A copy: a dispose handler may destroy this object when the call returns.
    std::shared_ptr<detail::EnvCore> core = core_;
    if ((result.status = detail::Enter(*core, result.error)) != CallStatus::Ok) return result;
    // Declared after `core`, so it is destroyed first: the scope may close the state or run the
    // handler while the core is still held.
    detail::CallScope scope(*core);
    lua_State* L = core->L;
    const int base = lua_gettop(L);
    if (!lua_checkstack(L, 3)) {
        result.status = CallStatus::Error;
        result.error.message = "Lua stack overflow";
        return result;
    }
    // A chunk that fails to load is not called; either step leaves its error in `result.error`.
    const bool ok = detail::LoadChunk(L, chunk, chunkName, result.error) && detail::ProtectedCall(*core, 0, 0, result.error);
    result.status = ok ? CallStatus::Ok : CallStatus::Error;
    lua_settop(L, base);
    return result;
}

void LuaEnv::AddLoader(Loader loader) {
    lua_State* L = core_->L;
    if (!L) throw Error("the Lua environment is disposed");
    // Each Loader has its own allocation, so the pointer given to the closure stays valid when the
    // vector grows.
    core_->loaders.push_back(std::make_unique<Loader>(std::move(loader)));
    detail::StackGuard guard(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loaders");
    lua_pushlightuserdata(L, core_->loaders.back().get());
    lua_pushcclosure(L, RunLoader, 1);
    // With the closure on top, -2 is the loaders table both for the length and for the store.
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
}

void LuaEnv::AddBuiltin(const std::string& name, lua_CFunction open) {
    lua_State* L = core_->L;
    if (!L) throw Error("the Lua environment is disposed");
    detail::StackGuard guard(L);
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "preload");
    lua_pushcfunction(L, open);
    lua_setfield(L, -2, name.c_str());
}

LuaRef LuaEnv::GetGlobal(const std::string& name) const {
    lua_State* L = core_->L;
    if (!L || !core_->OnOwnerThread()) return {};
    detail::StackGuard guard(L);
    lua_pushlstring(L, name.data(), name.size());
    lua_rawget(L, LUA_GLOBALSINDEX);
    // The reference is taken before the guard cuts the stack back, since the value is read from
    // the top slot.
    return LuaRef::FromStack(L, -1);
}

void LuaEnv::Tick() { core_->ReleasePending(); }

void LuaEnv::FullGC() {
    if (core_->L) lua_gc(core_->L, LUA_GCCOLLECT, 0);
}

// True means the state is closed, also on a repeated call. False means a call is still running and
// the close has only been noted.
bool LuaEnv::Dispose() {
    if (!core_->Open()) return true;
    if (core_->callDepth > 0) {
        core_->closeRequested = true;
        return false;
    }
    core_->Close();
    return true;
}

void LuaEnv::RequestDispose() {
    if (!core_->Open()) return;
    if (core_->callDepth > 0) {
        core_->disposeRequested = true;
        return;
    }
    // Both are copied because the handler may destroy this LuaEnv, whose destructor clears
    // deferredDispose; without the copy the function would be destroyed while it runs.
    auto core = core_;
    auto handler = core->deferredDispose;
    if (handler)
        handler();
    else
        core->Close();
}

void LuaEnv::SetDeferredDisposeHandler(std::function<void()> handler) { core_->deferredDispose = std::move(handler); }

namespace detail {
// A null env, a disposed one, a foreign thread and a global of another type all end in the same
// empty reference.
LuaRef GlobalFunction(LuaEnv* env, const std::string& name) {
    if (!env) return {};
    LuaRef v = env->GetGlobal(name);
    return v.IsFunction() ? v : LuaRef();
}
}  // namespace detail

}  // namespace lua
