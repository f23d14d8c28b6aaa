#pragma once
// Conversions between Lua values and native values, one Value<T> per kind:
//   bool                  boolean (nil reads as false)
//   integers, enums       number with an integral value in the type's range (else an error,
//                         never a silent truncation)
//   float, double         number
//   std::string           string (a number is taken as its text, as Lua itself does)
//   std::vector<T>        table with the keys 1..n
//   map/OrderedMap/unordered_map<std::string, T>   table with string keys
//   glm::vec2, glm::vec3  table {x=, y=} / {x=, y=, z=} (z missing reads as 0)
//   std::optional<T>      nil for nullopt
//   std::tuple<...>       several results (returns only)
//   std::variant<...>     the first alternative that converts; pushed as the one held
//   lua::LuaRef           any value, held
//   T*, T&, shared_ptr<T>, engine::Ref<T>, T by value   a bound class (see LuaObject.h)
// A later kind gets its conversion by specialising lua::Value<T> with Get, Push and kIsValue.
#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/core/OrderedMap.h"
#include "platform/lua/EnvCore.h"
#include "platform/lua/LuaError.h"
#include "platform/lua/LuaObject.h"
#include "platform/lua/LuaRef.h"

namespace lua {

namespace detail {
[[noreturn]] void ThrowExpected(lua_State* L, int idx, const char* expected);
double GetNumber(lua_State* L, int idx);
std::string GetString(lua_State* L, int idx);
void CheckTable(lua_State* L, int idx, const char* expected);
void CheckStack(lua_State* L, int extra);
// Prefixes a conversion error with the place it happened in ("[3]: ...", "x: ...").
[[noreturn]] void RethrowInside(const std::string& where, const ConvertError& e);

// Kept out of line so that the conversions below inline into every bound call.
[[noreturn, gnu::cold, gnu::noinline]] void ThrowNotInteger(double d, bool inRange);

template <typename T>
T ToInteger(double d) {
    // Bounds are powers of two, so exact as doubles; NaN fails the first test.
    constexpr double lo = static_cast<double>(std::numeric_limits<T>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    if (!(d >= lo && d < hiExclusive)) [[unlikely]]
        ThrowNotInteger(d, false);
    const T v = static_cast<T>(d);
    if (static_cast<double>(v) != d) [[unlikely]]
        ThrowNotInteger(d, true);
    return v;
}
}  // namespace detail

// Bound classes: anything of class type without a value conversion of its own.
template <typename T, typename Enable = void>
struct Value {
    static_assert(std::is_class_v<T>, "no Lua conversion for this type");
    static constexpr bool kIsValue = false;
    static T Get(lua_State* L, int idx) { return *detail::GetObject<T>(L, idx, false); }
    static int Push(lua_State* L, const T& v) {
        detail::PushShared<T>(L, std::make_shared<T>(v));
        return 1;
    }
};

template <typename T>
inline constexpr bool kIsValue = Value<T>::kIsValue;

template <>
struct Value<bool> {
    static constexpr bool kIsValue = true;
    static bool Get(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return false;
        if (!lua_isboolean(L, idx)) detail::ThrowExpected(L, idx, "boolean");
        return lua_toboolean(L, idx) != 0;
    }
    static int Push(lua_State* L, bool v) {
        lua_pushboolean(L, v ? 1 : 0);
        return 1;
    }
};

template <typename T>
struct Value<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kIsValue = true;
    static T Get(lua_State* L, int idx) { return detail::ToInteger<T>(detail::GetNumber(L, idx)); }
    static int Push(lua_State* L, T v) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
        return 1;
    }
};

template <typename T>
struct Value<T, std::enable_if_t<std::is_enum_v<T>>> {
    using U = std::underlying_type_t<T>;
    static constexpr bool kIsValue = true;
    static T Get(lua_State* L, int idx) { return static_cast<T>(Value<U>::Get(L, idx)); }
    static int Push(lua_State* L, T v) { return Value<U>::Push(L, static_cast<U>(v)); }
};

template <typename T>
struct Value<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static constexpr bool kIsValue = true;
    static T Get(lua_State* L, int idx) { return static_cast<T>(detail::GetNumber(L, idx)); }
    static int Push(lua_State* L, T v) {
        lua_pushnumber(L, static_cast<lua_Number>(v));
        return 1;
    }
};

template <>
struct Value<std::string> {
    static constexpr bool kIsValue = true;
    static std::string Get(lua_State* L, int idx) { return detail::GetString(L, idx); }
    static int Push(lua_State* L, const std::string& v) {
        lua_pushlstring(L, v.data(), v.size());
        return 1;
    }
};

// Valid while the Lua string stays on the stack: for arguments of the call in progress.
template <>
struct Value<const char*> {
    static constexpr bool kIsValue = true;
    static const char* Get(lua_State* L, int idx) {
        if (lua_type(L, idx) != LUA_TSTRING) detail::ThrowExpected(L, idx, "string");
        return lua_tostring(L, idx);
    }
    static int Push(lua_State* L, const char* v) {
        if (v)
            lua_pushstring(L, v);
        else
            lua_pushnil(L);
        return 1;
    }
};

template <typename T>
struct Value<std::optional<T>> {
    static constexpr bool kIsValue = true;
    static std::optional<T> Get(lua_State* L, int idx) {
        if (lua_isnoneornil(L, idx)) return std::nullopt;
        return Value<T>::Get(L, idx);
    }
    static int Push(lua_State* L, const std::optional<T>& v) {
        if (!v) {
            lua_pushnil(L);
            return 1;
        }
        return Value<T>::Push(L, *v);
    }
};

template <typename T, typename A>
struct Value<std::vector<T, A>> {
    static constexpr bool kIsValue = true;
    static std::vector<T, A> Get(lua_State* L, int idx) {
        idx = detail::AbsIndex(L, idx);
        detail::CheckTable(L, idx, "table (array)");
        detail::CheckStack(L, 2);
        const size_t n = lua_objlen(L, idx);
        std::vector<T, A> out;
        out.reserve(n);
        for (size_t i = 1; i <= n; ++i) {
            lua_rawgeti(L, idx, static_cast<int>(i));
            try {
                out.push_back(Value<T>::Get(L, -1));
            } catch (const ConvertError& e) {
                detail::RethrowInside("[" + std::to_string(i) + "]", e);
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static int Push(lua_State* L, const std::vector<T, A>& v) {
        detail::CheckStack(L, 3);
        lua_createtable(L, static_cast<int>(v.size()), 0);
        int i = 0;
        for (const auto& e : v) {
            Value<T>::Push(L, static_cast<const T&>(e));
            lua_rawseti(L, -2, ++i);
        }
        return 1;
    }
};

namespace detail {
template <typename M, typename V>
void InsertKV(M& m, std::string k, V v) {
    if constexpr (requires { m.Set(k, std::move(v)); })
        m.Set(k, std::move(v));
    else
        m.insert_or_assign(std::move(k), std::move(v));
}

// Tables with string keys, for any map of std::string to V.
template <typename M, typename V>
struct StringMapValue {
    static constexpr bool kIsValue = true;
    static M Get(lua_State* L, int idx) {
        idx = AbsIndex(L, idx);
        CheckTable(L, idx, "table");
        CheckStack(L, 3);
        M out;
        lua_pushnil(L);
        while (lua_next(L, idx)) {
            if (lua_type(L, -2) != LUA_TSTRING) throw ConvertError(std::string("string keys expected, got a ") + luaL_typename(L, -2) + " key");
            size_t len = 0;
            const char* k = lua_tolstring(L, -2, &len);
            std::string key(k, len);
            try {
                InsertKV(out, key, Value<V>::Get(L, -1));
            } catch (const ConvertError& e) {
                RethrowInside(key, e);
            }
            lua_pop(L, 1);
        }
        return out;
    }
    static int Push(lua_State* L, const M& m) {
        CheckStack(L, 4);
        lua_createtable(L, 0, static_cast<int>(m.size()));
        for (const auto& [k, v] : m) {
            lua_pushlstring(L, k.data(), k.size());
            Value<V>::Push(L, v);
            lua_rawset(L, -3);
        }
        return 1;
    }
};
}  // namespace detail

template <typename V, typename C, typename A>
struct Value<std::map<std::string, V, C, A>> : detail::StringMapValue<std::map<std::string, V, C, A>, V> {};
template <typename V, typename H, typename E, typename A>
struct Value<std::unordered_map<std::string, V, H, E, A>>
    : detail::StringMapValue<std::unordered_map<std::string, V, H, E, A>, V> {};
template <typename V, typename H>
struct Value<engine::OrderedMap<std::string, V, H>> : detail::StringMapValue<engine::OrderedMap<std::string, V, H>, V> {};

namespace detail {
float GetField(lua_State* L, int idx, const char* name, bool required);
void SetField(lua_State* L, const char* name, float v);
}  // namespace detail

template <>
struct Value<glm::vec2> {
    static constexpr bool kIsValue = true;
    static glm::vec2 Get(lua_State* L, int idx) {
        detail::CheckTable(L, idx, "table {x=, y=}");
        return {detail::GetField(L, idx, "x", true), detail::GetField(L, idx, "y", true)};
    }
    static int Push(lua_State* L, const glm::vec2& v) {
        detail::CheckStack(L, 2);
        lua_createtable(L, 0, 2);
        detail::SetField(L, "x", v.x);
        detail::SetField(L, "y", v.y);
        return 1;
    }
};

template <>
struct Value<glm::vec3> {
    static constexpr bool kIsValue = true;
    static glm::vec3 Get(lua_State* L, int idx) {
        detail::CheckTable(L, idx, "table {x=, y=, z=}");
        return {detail::GetField(L, idx, "x", true), detail::GetField(L, idx, "y", true),
                detail::GetField(L, idx, "z", false)};
    }
    static int Push(lua_State* L, const glm::vec3& v) {
        detail::CheckStack(L, 2);
        lua_createtable(L, 0, 3);
        detail::SetField(L, "x", v.x);
        detail::SetField(L, "y", v.y);
        detail::SetField(L, "z", v.z);
        return 1;
    }
};

namespace detail {
// An integral field of the table at idx; a missing one reads as 0 when not required.
template <typename T>
T GetIntField(lua_State* L, int idx, const char* name, bool required) {
    CheckStack(L, 1);
    idx = AbsIndex(L, idx);
    StackGuard guard(L);
    lua_pushstring(L, name);
    lua_rawget(L, idx);
    if (lua_isnil(L, -1) && !required) return T{};
    try {
        return ToInteger<T>(GetNumber(L, -1));
    } catch (const ConvertError& e) {
        throw ConvertError(std::string(name) + ": " + e.what());
    }
}
}  // namespace detail

// Integer cells and cell counts: {x=, y=} / {x=, y=, z=} with whole numbers (z missing reads as 0).
template <>
struct Value<glm::ivec2> {
    static constexpr bool kIsValue = true;
    static glm::ivec2 Get(lua_State* L, int idx) {
        detail::CheckTable(L, idx, "table {x=, y=}");
        return {detail::GetIntField<int>(L, idx, "x", true), detail::GetIntField<int>(L, idx, "y", true)};
    }
    static int Push(lua_State* L, const glm::ivec2& v) {
        detail::CheckStack(L, 2);
        lua_createtable(L, 0, 2);
        lua_pushnumber(L, v.x);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, v.y);
        lua_setfield(L, -2, "y");
        return 1;
    }
};

template <>
struct Value<glm::ivec3> {
    static constexpr bool kIsValue = true;
    static glm::ivec3 Get(lua_State* L, int idx) {
        detail::CheckTable(L, idx, "table {x=, y=, z=}");
        return {detail::GetIntField<int>(L, idx, "x", true), detail::GetIntField<int>(L, idx, "y", true),
                detail::GetIntField<int>(L, idx, "z", false)};
    }
    static int Push(lua_State* L, const glm::ivec3& v) {
        detail::CheckStack(L, 2);
        lua_createtable(L, 0, 3);
        lua_pushnumber(L, v.x);
        lua_setfield(L, -2, "x");
        lua_pushnumber(L, v.y);
        lua_setfield(L, -2, "y");
        lua_pushnumber(L, v.z);
        lua_setfield(L, -2, "z");
        return 1;
    }
};

template <typename... T>
struct Value<std::tuple<T...>> {
    static constexpr bool kIsValue = true;
    static int Push(lua_State* L, const std::tuple<T...>& v) {
        detail::CheckStack(L, static_cast<int>(sizeof...(T)));
        return std::apply([L](const auto&... e) { return (Value<std::decay_t<decltype(e)>>::Push(L, e) + ... + 0); }, v);
    }
};

// One of several kinds: read as the first alternative that converts, pushed as the one it holds.
template <typename... T>
struct Value<std::variant<T...>> {
    static constexpr bool kIsValue = true;
    static std::variant<T...> Get(lua_State* L, int idx) { return GetFirstOf<T...>(L, idx); }
    static int Push(lua_State* L, const std::variant<T...>& v) {
        return std::visit([L](const auto& e) { return Value<std::decay_t<decltype(e)>>::Push(L, e); }, v);
    }

private:
    template <typename First, typename... Rest>
    static std::variant<T...> GetFirstOf(lua_State* L, int idx) {
        if constexpr (sizeof...(Rest) == 0) {
            return Value<First>::Get(L, idx);
        } else {
            try {
                return Value<First>::Get(L, idx);
            } catch (const ConvertError&) {
                return GetFirstOf<Rest...>(L, idx);
            }
        }
    }
};

template <>
struct Value<LuaRef> {
    static constexpr bool kIsValue = true;
    static LuaRef Get(lua_State* L, int idx) { return LuaRef::FromStack(L, idx); }
    static int Push(lua_State* L, const LuaRef& v) {
        v.Push(L);
        return 1;
    }
};

// Objects of bound classes.
template <typename T>
struct Value<T*, std::enable_if_t<std::is_class_v<T>>> {
    using U = std::remove_const_t<T>;
    static constexpr bool kIsValue = false;
    static T* Get(lua_State* L, int idx) { return detail::GetObject<U>(L, idx, true); }
    static int Push(lua_State* L, T* p) {
        detail::PushObject<U>(L, const_cast<U*>(p));
        return 1;
    }
};

template <typename T>
struct Value<std::shared_ptr<T>> {
    using U = std::remove_const_t<T>;
    static constexpr bool kIsValue = false;
    static std::shared_ptr<T> Get(lua_State* L, int idx) { return detail::GetShared<U>(L, idx); }
    static int Push(lua_State* L, const std::shared_ptr<T>& p) {
        detail::PushShared<T>(L, p);
        return 1;
    }
};

template <typename T>
struct Value<engine::Ref<T>> {
    static constexpr bool kIsValue = false;
    static engine::Ref<T> Get(lua_State* L, int idx) { return engine::Ref<T>(detail::GetObject<T>(L, idx, true)); }
    static int Push(lua_State* L, const engine::Ref<T>& r) {
        detail::PushObject<T>(L, r.get());
        return 1;
    }
};

namespace detail {
// Handles to bound objects travel like values: a `const std::shared_ptr<T>&` or
// `const engine::Ref<T>&` parameter or result is the handle itself, not a bound object.
template <typename U>
inline constexpr bool kHandle = false;
template <typename T>
inline constexpr bool kHandle<std::shared_ptr<T>> = true;
template <typename T>
inline constexpr bool kHandle<engine::Ref<T>> = true;

// Pushes a value of the declared type `Declared` (a return or parameter type): a reference to a
// bound object goes to Lua as that object, anything else by its Value conversion.
template <typename Declared, typename V>
int PushAs(lua_State* L, V&& v) {
    using D = std::remove_cvref_t<Declared>;
    if constexpr (std::is_lvalue_reference_v<Declared> && std::is_class_v<D> && !kIsValue<D> && !kHandle<D>)
        return Value<std::remove_reference_t<Declared>*>::Push(L, &v);
    else
        return Value<D>::Push(L, v);
}
}  // namespace detail

// ---- LuaRef conversions (need Value) ----

template <typename T>
T LuaRef::As() const {
    lua_State* L = CheckedState();
    detail::StackGuard guard(L);
    Push(L);
    return Value<T>::Get(L, -1);
}

template <typename T>
T LuaRef::Get(const std::string& field) const {
    lua_State* L = CheckedState();
    detail::StackGuard guard(L);
    Push(L);
    if (!lua_istable(L, -1)) throw ConvertError("table expected");
    lua_pushlstring(L, field.data(), field.size());
    lua_rawget(L, -2);
    return Value<T>::Get(L, -1);
}

template <typename T>
void LuaRef::Set(const std::string& field, const T& value) const {
    lua_State* L = CheckedState();
    detail::StackGuard guard(L);
    Push(L);
    if (!lua_istable(L, -1)) throw ConvertError("table expected");
    lua_pushlstring(L, field.data(), field.size());
    detail::PushAs<T>(L, value);
    lua_rawset(L, -3);
}

}  // namespace lua
