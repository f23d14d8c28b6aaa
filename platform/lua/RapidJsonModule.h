#pragma once
// The scripts' JSON module, require("rapidjson"): encode, decode, null, array, object.
// Its functions are described in README.md, "Script modules".
#include <lua.hpp>

namespace lua {

class LuaEnv;

// The module's opener (returns the module table).
int OpenRapidJson(lua_State* L);
// Puts the module into package.preload["rapidjson"].
void RegisterRapidJson(LuaEnv& env);

}  // namespace lua
