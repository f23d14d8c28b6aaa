#pragma once
// Rectangles travel to and from scripts as tables {x=, y=, width=, height=} (x and y the lower-left
// corner, or the centre where a caller says so).
#include "platform/core/Rect.h"
#include "platform/lua/LuaValue.h"

namespace lua {

template <>
struct Value<engine::Rect> {
    static constexpr bool kIsValue = true;
    static engine::Rect Get(lua_State* L, int idx) {
        detail::CheckTable(L, idx, "table {x=, y=, width=, height=}");
        return {detail::GetField(L, idx, "x", true), detail::GetField(L, idx, "y", true),
                detail::GetField(L, idx, "width", true), detail::GetField(L, idx, "height", true)};
    }
    static int Push(lua_State* L, const engine::Rect& r) {
        detail::CheckStack(L, 2);
        lua_createtable(L, 0, 4);
        detail::SetField(L, "x", r.x);
        detail::SetField(L, "y", r.y);
        detail::SetField(L, "width", r.width);
        detail::SetField(L, "height", r.height);
        return 1;
    }
};

}  // namespace lua
