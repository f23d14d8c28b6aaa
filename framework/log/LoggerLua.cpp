#include <lua.hpp>

#include <cmath>
#include <cstdio>
#include <string>

#include "framework/log/LogArgs.h"
#include "framework/log/Logger.h"
#include "platform/lua/LuaModule.h"

namespace {

// A Lua value as the formatter's text, spelt as the scripts' side spells it: nil is empty,
// booleans "True"/"False", whole numbers without a fraction.
std::string ArgText(lua_State* L, int idx) {
    switch (lua_type(L, idx)) {
        case LUA_TNONE:
        case LUA_TNIL: return {};
        case LUA_TBOOLEAN: return logargs::ToText(lua_toboolean(L, idx) != 0);
        case LUA_TNUMBER: {
            const double d = lua_tonumber(L, idx);
            if (std::trunc(d) == d && std::fabs(d) < 9.0e15) return logargs::ToText(static_cast<long long>(d));
            return logargs::ToText(d);
        }
        case LUA_TSTRING: {
            size_t len = 0;
            const char* s = lua_tolstring(L, idx, &len);
            return std::string(s, len);
        }
        default: {
            char buf[64];
            std::snprintf(buf, sizeof buf, "%s: %p", luaL_typename(L, idx), lua_topointer(L, idx));
            return buf;
        }
    }
}

// The Lua arguments from `from` on: the formatted forms take them as the native side's args.
logargs::Args ArgsFrom(lua_State* L, int from) {
    logargs::Args args;
    for (int i = from; i <= lua_gettop(L); ++i) args.push_back(ArgText(L, i));
    return args;
}

// Log(obj) alone; Log(msg, ...) is the date-stamped formatted line.
void LuaLog(lua_State* L) {
    if (lua_gettop(L) <= 1)
        Logger::Log(ArgText(L, 1));
    else
        Logger::Log(ArgText(L, 1), ArgsFrom(L, 2));
}

// Assert(cond), Assert(cond, msg), Assert(cond, obj) with a nil obj reporting nothing,
// Assert(cond, msg, ...).
void LuaAssert(bool cond, lua_State* L) {
    const int n = lua_gettop(L);
    if (n <= 1) return Logger::Assert(cond);
    if (lua_isnil(L, 2)) return Logger::Assert(cond, static_cast<const char*>(nullptr));
    if (n == 2) return Logger::Assert(cond, ArgText(L, 2));
    Logger::Assert(cond, ArgText(L, 2), ArgsFrom(L, 3));
}

}  // namespace

// The scripts' log: every operation but the report hook's own steps, plus the report context.
void BindLogger(lua::Module& m) {
    m.Class<Logger>("Logger")
        .Static("Info", [](lua_State* L) { Logger::Info(ArgText(L, 1)); })
        .Static("DebugSuccess", [](lua_State* L) { Logger::DebugSuccess(ArgText(L, 1)); })
        .Static("DebugWarning", [](lua_State* L) { Logger::DebugWarning(ArgText(L, 1)); })
        .Static("DebugError", [](lua_State* L) { Logger::DebugError(ArgText(L, 1)); })
        .Static("Log", &LuaLog)
        .Static("LogWarning", [](const std::string& msg, lua_State* L) { Logger::LogWarning(msg, ArgsFrom(L, 2)); })
        .Static("LogToMainThread",
                [](const std::string& msg, lua_State* L) { Logger::LogToMainThread(msg, ArgsFrom(L, 2)); })
        .Static("LogErrorToMainThread",
                [](const std::string& msg, lua_State* L) { Logger::LogErrorToMainThread(msg, ArgsFrom(L, 2)); })
        .Static("LogError", [](const std::string& msg, lua_State* L) { Logger::LogError(msg, ArgsFrom(L, 2)); })
        .Static("ReleaseLog", [](lua_State* L) { Logger::ReleaseLog(ArgText(L, 1)); })
        .Static("Assert", &LuaAssert)
        .Static("LogStackTrace", &Logger::LogStackTrace)
        .Static("CheckReportError", &Logger::CheckReportError)
        .Static("Watch", &Logger::Watch)
        .StaticProperty("useTime", &Logger::useTime)
        .StaticProperty("useMemory", &Logger::useMemory)
        .StaticProperty("clientVerstion", &Logger::clientVerstion)
        .StaticProperty("loginUid", &Logger::loginUid)
        .StaticProperty("localIP", &Logger::localIP)
        .StaticProperty("platName", &Logger::platName)
        .StaticProperty("sceneName", &Logger::sceneName)
        .StaticProperty("DEBUG_BUILD_VER", &Logger::DEBUG_BUILD_VER)
        .StaticProperty("platChannel", &Logger::platChannel);
}
