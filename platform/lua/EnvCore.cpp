/*
 * Looks after one Lua state: who may enter it, how calls into it report errors, and when it
 * closes. Enter turns away foreign threads and closed environments. The protected calls run under
 * the Traceback handler, whose table ReadError unpacks into a ScriptError. CallScope counts nested
 * calls and holds a requested dispose or close back until the outermost one ends. References
 * released on other threads wait in a mutex-guarded list for ReleasePending.
 */
#include "platform/lua/EnvCore.h"

#include "platform/core/Debug.h"
#include "platform/lua/ClassInfo.h"

namespace lua::detail {

namespace {
// Its address, not its value, is the registry key.
const char kCoreKey = 0;
}

EnvCore::EnvCore() : owner(std::this_thread::get_id()) {}
EnvCore::~EnvCore() { Close(); }

void EnvCore::Unref(int ref) {
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return;
    if (!OnOwnerThread()) {
        // Another thread must not even look at the state; the owner releases it at its tick.
        std::lock_guard<std::mutex> lock(pendingMutex_);
        pendingUnrefs_.push_back(ref);
        return;
    }
    if (L) luaL_unref(L, LUA_REGISTRYINDEX, ref);  // else the registry went with the state
}

void EnvCore::ReleasePending() {
    std::vector<int> refs;
    {
        std::lock_guard<std::mutex> lock(pendingMutex_);
        // Swapped out so that other threads can queue further references while these are being
        // released.
        refs.swap(pendingUnrefs_);
    }
    if (!L) return;
    for (int r : refs) luaL_unref(L, LUA_REGISTRYINDEX, r);
}

void EnvCore::Close() {
    lua_State* st = L;
    if (!st) return;
    // From here every callback and reference sees a closed environment, also those whose
    // owners are torn down by the finalisers that lua_close runs.
    L = nullptr;
    disposeRequested = false;
    closeRequested = false;
    lua_close(st);
    // Cleared after lua_close, since the state's closures point at these function sets and
    // finalisers may still call them.
    functions.clear();
    classes.clear();
    loaders.clear();
    std::lock_guard<std::mutex> lock(pendingMutex_);
    pendingUnrefs_.clear();
}

EnvCore* CoreOf(lua_State* L) {
    lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    // Null if RegisterCore has not run for this state, because the registry then answers nil.
    auto* core = static_cast<EnvCore*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return core;
}

void RegisterCore(lua_State* L, EnvCore* core) {
    lua_pushlightuserdata(L, const_cast<char*>(&kCoreKey));
    lua_pushlightuserdata(L, core);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

CallStatus Enter(const EnvCore& core, ScriptError& err) {
    // The thread is checked first, so a foreign thread gets an error without the state being
    // examined. A closed environment gives Unbound and leaves err untouched.
    if (!core.OnOwnerThread()) {
        err.message = "a Lua environment was called from a thread other than the one that created it";
        return CallStatus::Error;
    }
    return core.Open() ? CallStatus::Ok : CallStatus::Unbound;
}

CallScope::~CallScope() {
    // Going from depth 2 to 1 returns here, as an outer call is still using the state.
    if (--core_.callDepth > 0) return;
    if (core_.disposeRequested) {
        // Cleared before the handler runs, so a call it makes into Lua does not start the disposal
        // again when its own scope ends.
        core_.disposeRequested = false;
        // A copy: the handler may replace itself or drop the environment that owns it.
        auto handler = core_.deferredDispose;
        try {
            if (handler)
                handler();
            else
                core_.Close();
        } catch (...) {
            // Nothing may leave a destructor, so a failing handler is logged here.
            engine::Debug::LogCurrentException("lua::LuaEnv deferred dispose");
        }
    }
    if (core_.closeRequested && core_.callDepth == 0) core_.Close();
}

namespace {
// Any error value as text, the way tostring shows it.
void PushErrorText(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TSTRING:
        case LUA_TNUMBER:
            // Converts a copy, because lua_tostring would turn a number into a string in place.
            lua_pushvalue(L, idx);
            lua_tostring(L, -1);
            return;
        case LUA_TNIL: lua_pushliteral(L, "nil"); return;
        case LUA_TBOOLEAN: lua_pushstring(L, lua_toboolean(L, idx) ? "true" : "false"); return;
        default:
            if (luaL_callmeta(L, idx, "__tostring") && lua_type(L, -1) == LUA_TSTRING) return;
            // This cuts the stack back to idx, so idx must be the absolute index of the top value;
            // both callers pass it that way.
            lua_settop(L, idx);  // drop whatever __tostring gave
            lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, idx));
    }
}

// Message handler of every protected call: {message, stack} so both reach the log.
int Traceback(lua_State* L) {
    lua_settop(L, 1);
    PushErrorText(L, 1);
    // Level 1 leaves this handler itself out of the trace.
    luaL_traceback(L, L, nullptr, 1);
    lua_createtable(L, 2, 0);
    // Moves the table below text and trace, so the two stores pop the trace into slot 2 and then
    // the text into slot 1.
    lua_insert(L, -3);
    lua_rawseti(L, -3, 2);
    lua_rawseti(L, -2, 1);
    return 1;
}

std::string StringAt(lua_State* L, int idx) {
    size_t len = 0;
    // Taking the length keeps text with embedded zero bytes whole.
    const char* s = lua_tolstring(L, idx, &len);
    return s ? std::string(s, len) : std::string();
}

void ReadError(lua_State* L, ScriptError& err) {
    if (lua_type(L, -1) == LUA_TTABLE) {
        lua_rawgeti(L, -1, 1);
        err.message = StringAt(L, -1);
        lua_rawgeti(L, -2, 2);
        err.stack = StringAt(L, -1);
        // Pops just the two strings; the error value stays for the caller's lua_settop to remove.
        lua_pop(L, 2);
        return;
    }
    // Out of memory or an error inside the handler: no stack to give.
    PushErrorText(L, lua_gettop(L));
    err.message = StringAt(L, -1);
    err.stack.clear();
    lua_pop(L, 1);
}
}  // namespace

int RefTracebackHandler(lua_State* L) {
    lua_pushcfunction(L, Traceback);
    return luaL_ref(L, LUA_REGISTRYINDEX);
}

bool ProtectedCall(EnvCore& core, int nargs, int nresults, ScriptError& err) {
    lua_State* L = core.L;
    // With 5 values on the stack and 2 arguments the function is at 3. The handler goes in at 3
    // and is removed after success, so results start at 3; after a failure 2 values remain.
    int fnIdx = lua_gettop(L) - nargs;
    lua_rawgeti(L, LUA_REGISTRYINDEX, core.tracebackRef);
    lua_insert(L, fnIdx);
    if (lua_pcall(L, nargs, nresults, fnIdx) == 0) {
        lua_remove(L, fnIdx);
        return true;
    }
    ReadError(L, err);
    lua_settop(L, fnIdx - 1);
    return false;
}

void PushTraceback(EnvCore& core) { lua_rawgeti(core.L, LUA_REGISTRYINDEX, core.tracebackRef); }

// For callers that ran PushTraceback before pushing the function. On success the handler stays
// below the results for the caller to remove; on failure it goes along with the function and
// arguments.
bool ProtectedCallAfterHandler(EnvCore& core, int nargs, int nresults, ScriptError& err) {
    lua_State* L = core.L;
    const int handler = lua_gettop(L) - nargs - 1;
    if (lua_pcall(L, nargs, nresults, handler) == 0) return true;
    ReadError(L, err);
    lua_settop(L, handler - 1);
    return false;
}

bool LoadChunk(lua_State* L, const std::string& chunk, const std::string& chunkName, ScriptError& err) {
    // Compiles without running: success leaves the chunk on the stack as a function, failure
    // leaves nothing there.
    if (luaL_loadbuffer(L, chunk.data(), chunk.size(), chunkName.c_str()) == 0) return true;
    err.message = StringAt(L, -1);
    err.stack.clear();
    lua_pop(L, 1);
    return false;
}

void LogScriptError(const std::string& what, const ScriptError& err) {
    std::string line = what + " err : " + err.message;
    if (!err.stack.empty()) line += "\n" + err.stack;
    engine::Debug::LogError(line);
}

int AbsIndex(lua_State* L, int idx) {
    // With 5 values on the stack, -1 becomes 5 and -2 becomes 4. Positive indices and
    // pseudo-indices such as the registry do not depend on the top and pass through.
    return (idx > 0 || idx <= LUA_REGISTRYINDEX) ? idx : lua_gettop(L) + idx + 1;
}

}  // namespace lua::detail
