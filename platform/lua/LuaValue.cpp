/*
 * Checks and fetches Lua stack slots for the Value conversions, throwing ConvertError on a
 * mismatch. Types are tested before reading, so the string "12" is refused where a number is
 * wanted. Field reads leave the stack height unchanged, while a field write expects its table on
 * top.
 */
#include "platform/lua/LuaValue.h"

#include <cmath>

namespace lua::detail {

[[noreturn]] void ThrowExpected(lua_State* L, int idx, const char* expected) {
    throw ConvertError(std::string(expected) + " expected, got " + luaL_typename(L, idx));
}

void ThrowNotInteger(double d, bool inRange) {
    // NaN and infinity arrive with inRange false, hence the second test. For uint8_t, 2.5 fails
    // here, but 300 is out of range.
    if (inRange || !std::isfinite(d)) throw ConvertError("number has no integer representation");
    throw ConvertError("number out of range");
}

double GetNumber(lua_State* L, int idx) {
    if (lua_type(L, idx) != LUA_TNUMBER) ThrowExpected(L, idx, "number");
    return lua_tonumber(L, idx);
}

std::string GetString(lua_State* L, int idx) {
    int t = lua_type(L, idx);
    if (t != LUA_TSTRING && t != LUA_TNUMBER) ThrowExpected(L, idx, "string");
    size_t len = 0;
    // A number is converted on a copy, so a key being walked by lua_next stays as it is.
    lua_pushvalue(L, idx);
    const char* s = lua_tolstring(L, -1, &len);
    // The explicit length keeps embedded NUL bytes.
    std::string out(s, len);
    lua_pop(L, 1);
    return out;
}

void CheckTable(lua_State* L, int idx, const char* expected) {
    if (!lua_istable(L, idx)) ThrowExpected(L, idx, expected);
}

void CheckStack(lua_State* L, int extra) {
    if (!lua_checkstack(L, extra)) throw ConvertError("Lua stack overflow (value nested too deeply)");
}

[[noreturn]] void RethrowInside(const std::string& where, const ConvertError& e) {
    // Each enclosing level prepends its place, giving paths such as "[3]: x: number expected, got
    // nil".
    throw ConvertError(where + ": " + e.what());
}

float GetField(lua_State* L, int idx, const char* name, bool required) {
    CheckStack(L, 1);
    // Fixed before the push, since a relative -1 would then mean the name.
    idx = AbsIndex(L, idx);
    lua_pushstring(L, name);
    lua_rawget(L, idx);
    if (lua_isnil(L, -1) && !required) {
        lua_pop(L, 1);
        return 0.0f;
    }
    if (lua_type(L, -1) != LUA_TNUMBER) {
        std::string got = luaL_typename(L, -1);
        lua_pop(L, 1);
        throw ConvertError(std::string(name) + ": number expected, got " + got);
    }
    auto v = static_cast<float>(lua_tonumber(L, -1));
    lua_pop(L, 1);
    return v;
}

void SetField(lua_State* L, const char* name, float v) {
    lua_pushnumber(L, v);
    lua_setfield(L, -2, name);
}

}  // namespace lua::detail
