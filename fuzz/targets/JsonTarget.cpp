// The scripts' JSON module: a text that decodes encodes again, and what encode wrote decodes to
// a value that encodes to the same text.
#include <lua.hpp>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/lua/RapidJsonModule.h"

namespace lkfuzz {

namespace {

lua_State* State() {
    static lua_State* L = [] {
        lua_State* s = luaL_newstate();
        luaL_openlibs(s);
        lua::OpenRapidJson(s);
        lua_setglobal(s, "json");
        return s;
    }();
    return L;
}

// Calls json.<fn>(text or the value on top, {sort_keys = true}); leaves its results on the stack.
int Call(lua_State* L, const char* fn, int arg) {
    const int base = lua_gettop(L);
    lua_getglobal(L, "json");
    lua_getfield(L, -1, fn);
    lua_remove(L, -2);
    lua_pushvalue(L, arg);
    lua_createtable(L, 0, 1);
    lua_pushboolean(L, 1);
    lua_setfield(L, -2, "sort_keys");
    if (lua_pcall(L, 2, 2, 0) != 0) Fail(std::string("json.") + fn + " raised " + lua_tostring(L, -1));
    return lua_gettop(L) - base;
}

std::string ToString(lua_State* L, int idx) {
    size_t n = 0;
    const char* s = lua_tolstring(L, idx, &n);
    return std::string(s, n);
}

}  // namespace

void Json(std::string_view input) {
    lua_State* L = State();
    const int top = lua_gettop(L);
    lua_pushlstring(L, input.data(), input.size());
    const int text = lua_gettop(L);
    Call(L, "decode", text);
    if (lua_isnil(L, -2) && !lua_isnil(L, -1) && lua_type(L, -1) == LUA_TSTRING) {
        // Refused: nil and a message that names where.
        LK_FUZZ_CHECK(ToString(L, -1).find("(at offset ") != std::string::npos, ToString(L, -1));
        lua_settop(L, top);
        return;
    }
    const int value = text + 1;
    Call(L, "encode", value);
    const std::string encoded = lua_type(L, -2) == LUA_TSTRING ? ToString(L, -2) : std::string();
    if (lua_isnil(L, -2)) {
        // A decoded value may nest too deep to write again (decode reads up to the limit); nothing else.
        const std::string why = lua_type(L, -1) == LUA_TSTRING ? ToString(L, -1) : "";
        LK_FUZZ_CHECK(why.find("nesting") != std::string::npos || why.find("deep") != std::string::npos,
                      "decoded but cannot encode: " + why);
        lua_settop(L, top);
        return;
    }
    const int first = lua_gettop(L) - 1;
    Call(L, "decode", first);
    LK_FUZZ_CHECK(!lua_isnil(L, -2), "encode wrote text that does not decode: " + encoded.substr(0, 200));
    Call(L, "encode", lua_gettop(L) - 1);
    LK_FUZZ_CHECK(lua_type(L, -2) == LUA_TSTRING && ToString(L, -2) == encoded,
                  "a second round trip changed " + encoded.substr(0, 200));
    lua_settop(L, top);
    lua_gc(L, LUA_GCSTEP, 0);
}

}  // namespace lkfuzz
