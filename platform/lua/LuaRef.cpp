/*
 * Keeps Lua values alive through registry references held in a shared RefSlot, so copies of a
 * LuaRef share one reference, released with the last copy.
 */
#include "platform/lua/LuaRef.h"

namespace lua {

LuaRef LuaRef::FromStack(lua_State* L, int idx) {
    detail::EnvCore* core = detail::CoreOf(L);
    if (!core) throw Error("the Lua state does not belong to a lua::LuaEnv");
    LuaRef r;
    lua_pushvalue(L, idx);
    int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    r.slot_ = std::make_shared<detail::RefSlot>(core->shared_from_this(), ref);
    return r;
}

int LuaRef::Type() const {
    // Reports LUA_TNONE on a foreign thread instead of throwing, so IsNil is true there.
    if (!Valid() || !slot_->core->OnOwnerThread()) return LUA_TNONE;
    lua_State* L = slot_->core->L;
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
    int t = lua_type(L, -1);
    lua_pop(L, 1);
    return t;
}

void LuaRef::Push(lua_State* L) const {
    // A reference number has meaning only in its own registry, hence the comparison of cores;
    // coroutines of one environment pass.
    if (!Valid() || detail::CoreOf(L) != slot_->core.get()) {
        lua_pushnil(L);
        return;
    }
    lua_rawgeti(L, LUA_REGISTRYINDEX, slot_->ref);
}

const std::shared_ptr<detail::EnvCore>& LuaRef::Core() const {
    // Gives an empty LuaRef something to return by reference.
    static const std::shared_ptr<detail::EnvCore> none;
    return slot_ ? slot_->core : none;
}

lua_State* LuaRef::CheckedState() const {
    if (!Valid()) throw Error("the Lua value's environment is closed");
    if (!slot_->core->OnOwnerThread()) throw Error("a Lua value was used from a thread other than its environment's");
    return slot_->core->L;
}

}  // namespace lua
