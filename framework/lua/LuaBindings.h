#pragma once
// Everything native that scripts see, declared into one environment.
namespace lua {
class LuaEnv;
}

// Declares every bound class in `env`; the Lua host calls it once for each environment it
// creates. Throws lua::Error on a faulty declaration.
void RegisterAllBindings(lua::LuaEnv& env);
