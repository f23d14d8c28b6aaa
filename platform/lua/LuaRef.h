#pragma once
// A Lua value held by native code (a table handed out, a function kept for later). It belongs to
// one environment: once that is closed the reference reads as nil and never touches the state.
#include <memory>
#include <string>

#include "platform/lua/EnvCore.h"

namespace lua {

namespace detail {
struct RefSlot {
    std::shared_ptr<EnvCore> core;
    int ref = LUA_NOREF;
    RefSlot(std::shared_ptr<EnvCore> c, int r) : core(std::move(c)), ref(r) {}
    ~RefSlot() { core->Unref(ref); }
    RefSlot(const RefSlot&) = delete;
    RefSlot& operator=(const RefSlot&) = delete;
};
}  // namespace detail

class LuaRef {
public:
    LuaRef() = default;
    // References the value at `idx` of L, a state (or coroutine) of one of our environments.
    static LuaRef FromStack(lua_State* L, int idx);

    // Refers to a value of an environment that is still open. Like every use of a reference but
    // copying and dropping it, for the environment's own thread only.
    bool Valid() const { return slot_ && slot_->core->Open(); }
    // LUA_TNONE when not valid.
    int Type() const;
    bool IsNil() const { return Type() == LUA_TNIL || Type() == LUA_TNONE; }
    bool IsFunction() const { return Type() == LUA_TFUNCTION; }
    bool IsTable() const { return Type() == LUA_TTABLE; }

    // Pushes the value onto L; nil when not valid or when L belongs to another environment.
    void Push(lua_State* L) const;

    // Converts the value; throws lua::ConvertError when it does not convert, lua::Error when
    // the environment is closed. Field access is raw (no metamethods run).
    template <typename T>
    T As() const;
    template <typename T>
    T Get(const std::string& field) const;
    template <typename T>
    void Set(const std::string& field, const T& value) const;

    // The owning environment's state, null when closed.
    lua_State* State() const { return Valid() ? slot_->core->L : nullptr; }
    const std::shared_ptr<detail::EnvCore>& Core() const;
    int RefId() const { return slot_ ? slot_->ref : LUA_NOREF; }

private:
    lua_State* CheckedState() const;
    std::shared_ptr<detail::RefSlot> slot_;
};

}  // namespace lua
