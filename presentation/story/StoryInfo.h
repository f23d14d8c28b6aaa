#pragma once
// One value of the info array a story clip sends to Lua: an int, a float, a bool, a text, a
// vector or a scene object (nil in Lua when it is gone or was never resolved).
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaValue.h"

struct StoryInfoValue {
    std::variant<int, float, bool, std::string, glm::vec2, glm::vec3, glm::vec4, engine::Ref<engine::SceneObject>> value;
};
using StoryInfo = std::vector<StoryInfoValue>;

namespace lua {
// Vectors go as {x=, y=, z=, w=} tables, as the scripts read every vector.
template <>
struct Value<StoryInfoValue> {
    static constexpr bool kIsValue = true;
    static StoryInfoValue Get(lua_State* L, int idx) {
        switch (lua_type(L, idx)) {
            case LUA_TBOOLEAN: return {Value<bool>::Get(L, idx)};
            case LUA_TNUMBER: return {Value<float>::Get(L, idx)};
            case LUA_TSTRING: return {Value<std::string>::Get(L, idx)};
            case LUA_TTABLE: return VectorOf(L, idx);
            default: return {engine::Ref<engine::SceneObject>(Value<engine::SceneObject*>::Get(L, idx))};
        }
    }
    // {x=, y=} / {x=, y=, z=} / {x=, y=, z=, w=}, by the last field present.
    static StoryInfoValue VectorOf(lua_State* L, int idx) {
        auto has = [&](const char* field) {
            lua_getfield(L, idx, field);
            const bool present = !lua_isnil(L, -1);
            lua_pop(L, 1);
            return present;
        };
        if (has("w")) {
            const glm::vec3 xyz = Value<glm::vec3>::Get(L, idx);
            lua_getfield(L, idx, "w");
            const float w = static_cast<float>(lua_tonumber(L, -1));
            lua_pop(L, 1);
            return {glm::vec4(xyz, w)};
        }
        if (has("z")) return {Value<glm::vec3>::Get(L, idx)};
        return {Value<glm::vec2>::Get(L, idx)};
    }
    static int Push(lua_State* L, const StoryInfoValue& v) {
        return std::visit(
            [L](const auto& x) -> int {
                using X = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<X, glm::vec4>) {
                    detail::CheckStack(L, 2);
                    lua_createtable(L, 0, 4);
                    detail::SetField(L, "x", x.x);
                    detail::SetField(L, "y", x.y);
                    detail::SetField(L, "z", x.z);
                    detail::SetField(L, "w", x.w);
                    return 1;
                } else if constexpr (std::is_same_v<X, engine::Ref<engine::SceneObject>>) {
                    return Value<engine::SceneObject*>::Push(L, x.get());
                } else {
                    return Value<X>::Push(L, x);
                }
            },
            v.value);
    }
};
}  // namespace lua
