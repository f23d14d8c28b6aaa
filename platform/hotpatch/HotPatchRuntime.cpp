#include "platform/hotpatch/HotPatchRuntime.h"

#include <cstdio>
#include <cstring>
#include <exception>

#include "platform/lua/ClassInfo.h"
#include "platform/lua/EnvCore.h"
#include "platform/lua/LuaEnv.h"

namespace engine::hotpatch {

namespace {

// Registration, the patch's environment and the final swap, in Lua: the swap happens only after
// the patch chunk has returned, so a failing patch leaves every function as it was. Once the
// runner returns, HotPatch refuses further registrations and its log goes nowhere, so functions
// that a patch installs can never reach the caller's sink after Apply has returned.
const char kRunner[] = R"LUA(
local resolve, sink, patch, Client = ...
local pending, open = {}, true

local function fail(message) error("HotPatch: " .. message, 0) end

local function register(kind, path, name, fn)
  if not open then fail("registrations are taken only while the patch runs") end
  if type(path) ~= "string" or type(name) ~= "string" then fail("a class path and a member name are needed") end
  if type(fn) ~= "function" then fail(path .. "." .. name .. " must be replaced by a function") end
  local methods, statics = resolve(path)
  if methods == nil then fail("no bound class '" .. path .. "'") end
  local target, old, label
  if kind == "method" then
    target, old, label = methods, methods[name], path .. ":" .. name
  else
    target, old, label = statics, rawget(statics, name), path .. "." .. name
  end
  if type(old) ~= "function" then fail(path .. " has no " .. kind .. " '" .. name .. "'") end
  pending[#pending + 1] = {target, name, fn, label}
  return old
end

local function say(...)
  if not open then return end
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  sink(table.concat(parts, "\t"))
end

local HotPatch = {
  Method = function(path, name, fn) return register("method", path, name, fn) end,
  Static = function(path, name, fn) return register("static", path, name, fn) end,
  Log = say,
}

local env = {}
for _, key in ipairs({"assert", "error", "ipairs", "next", "pairs", "pcall", "xpcall", "select",
                      "tonumber", "tostring", "type", "unpack", "rawequal", "rawget", "rawset",
                      "rawlen", "setmetatable", "getmetatable", "string", "table", "math", "bit",
                      "coroutine", "_VERSION"}) do
  env[key] = _G[key]
end
env.print, env.Client, env.HotPatch = say, Client, HotPatch

setfenv(patch, env)
local ok, err = pcall(patch, HotPatch)
open = false
if not ok then error(err, 0) end
local done = {}
for i, p in ipairs(pending) do
  rawset(p[1], p[2], p[3])
  done[i] = p[4]
end
return done
)LUA";

// resolve(path) -> the instances' method table and the class table of a bound class, or nil.
int Resolve(lua_State* L) {
    auto* core = static_cast<lua::detail::EnvCore*>(lua_touserdata(L, lua_upvalueindex(1)));
    size_t n = 0;
    const char* path = lua_tolstring(L, 1, &n);
    if (path && core) {
        for (const auto& cls : core->classes) {
            if (cls->name.size() != n || std::memcmp(cls->name.data(), path, n) != 0) continue;
            lua_rawgeti(L, LUA_REGISTRYINDEX, cls->methods);
            lua_rawgeti(L, LUA_REGISTRYINDEX, cls->classTable);
            return 2;
        }
    }
    lua_pushnil(L);
    return 1;
}

// -1 with `failure` filled when the sink threw; its C++ frames are gone before lua_error.
int CallSink(lua_State* L, char* failure, size_t size) {
    try {
        const auto* sink = static_cast<const LogSink*>(lua_touserdata(L, lua_upvalueindex(1)));
        size_t n = 0;
        const char* text = lua_tolstring(L, 1, &n);
        if (sink && *sink && text) (*sink)(std::string(text, n));
        return 0;
    } catch (const std::exception& e) {
        std::snprintf(failure, size, "HotPatch log sink failed: %s", e.what());
    } catch (...) {
        std::snprintf(failure, size, "HotPatch log sink failed: unknown native exception");
    }
    return -1;
}

int Sink(lua_State* L) {
    char failure[512];
    if (CallSink(L, failure, sizeof failure) >= 0) return 0;
    lua_pushstring(L, failure);
    return lua_error(L);
}

void Say(const LogSink& sink, const std::string& line) {
    if (sink) sink(line);
}

// Pushes runner, resolve, sink, the patch chunk and Client; false with the reason on a load error.
bool PushCall(lua::detail::EnvCore& core, const std::string& chunk, const std::string& chunkName,
              const LogSink& sink, lua::ScriptError& err) {
    lua_State* L = core.L;
    if (!lua::detail::LoadChunk(L, std::string(kRunner, sizeof kRunner - 1), "=[hotpatch]", err)) return false;
    lua_pushlightuserdata(L, &core);
    lua_pushcclosure(L, Resolve, 1);
    lua_pushlightuserdata(L, const_cast<LogSink*>(&sink));
    lua_pushcclosure(L, Sink, 1);
    if (!lua::detail::LoadChunk(L, chunk, "=" + chunkName, err)) {
        lua_pop(L, 3);
        return false;
    }
    lua_pushliteral(L, "Client");
    lua_rawget(L, LUA_GLOBALSINDEX);
    return true;
}

std::vector<std::string> ReadNames(lua_State* L, int idx) {
    std::vector<std::string> names;
    if (!lua_istable(L, idx)) return names;
    for (int i = 1;; ++i) {
        lua_rawgeti(L, idx, i);
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        if (!s) {
            lua_pop(L, 1);
            break;
        }
        names.emplace_back(s, n);
        lua_pop(L, 1);
    }
    return names;
}

}  // namespace

PatchResult HotPatchRuntime::Apply(lua::LuaEnv& env, const std::string& chunk, const std::string& chunkName,
                                   const LogSink& sink) {
    PatchResult result;
    std::shared_ptr<lua::detail::EnvCore> core = env.Core();
    lua::ScriptError err;
    if (lua::detail::Enter(*core, err) != lua::CallStatus::Ok) {
        result.error = err.message.empty() ? "the Lua environment is disposed" : err.message;
        return result;
    }
    lua::detail::CallScope scope(*core);
    lua_State* L = core->L;
    const int base = lua_gettop(L);
    if (!lua_checkstack(L, 8)) {
        result.error = "Lua stack overflow";
        return result;
    }
    Say(sink, "hotpatch: applying " + chunkName + " (" + std::to_string(chunk.size()) + " bytes)");
    if (!PushCall(*core, chunk, chunkName, sink, err) || !lua::detail::ProtectedCall(*core, 4, 1, err)) {
        lua_settop(L, base);
        result.error = err.stack.empty() ? err.message : err.message + "\n" + err.stack;
        Say(sink, "hotpatch: " + chunkName + " not applied: " + err.message);
        return result;
    }
    result.replaced = ReadNames(L, -1);
    lua_settop(L, base);
    result.ok = true;
    for (const auto& name : result.replaced) Say(sink, "hotpatch: replaced " + name);
    Say(sink, "hotpatch: " + chunkName + " applied, " + std::to_string(result.replaced.size()) + " replacements");
    return result;
}

}  // namespace engine::hotpatch
