/*
 * Converts touch event data between C++ and Lua: Push builds a new table and leaves it on the
 * stack, and Get reads such a table back into a new EventData. The two use the same field names,
 * apart from hitList, which only Push handles.
 */
#pragma once
// The payload of the touch callbacks goes to Lua as a table, a copy taken at the call:
//   { Position = {x, y, z}, ClickTime, Offest, PerFrameOffest, DisOffest, isMakeUpFrame,
//     hitList = { {collider = <Collider2D>, point = {x, y}, distance, fraction}, ... } }
// hitList is nil before the first hit query. Scripts may write eventData back (hitList is kept).
#include "platform/lua/LuaValue.h"
#include "platform/physics2d/Collider2D.h"
#include "ui/touch/TouchProxy.h"

namespace lua {
template <>
struct Value<TouchProxy::EventData> {
    static constexpr bool kIsValue = true;
    static int Push(lua_State* L, const TouchProxy::EventData& e) {
        // This function itself has at most four values on the stack at once: the event table, the
        // hit list, one hit and the field being set.
        detail::CheckStack(L, 4);
        lua_createtable(L, 0, 7);
        // An absent list leaves the field unset, which Lua reads as nil; an empty one gives an
        // empty table.
        if (e.hitList) {
            lua_createtable(L, static_cast<int>(e.hitList->size()), 0);
            int i = 1;
            for (const TouchHit2D& h : *e.hitList) {
                lua_createtable(L, 0, 4);
                detail::PushObject<physics2d::Collider2D>(L, h.collider.get());
                // With the value on top, -2 is the hit's table; lua_setfield pops the value, so
                // the table is on top again for the next field.
                lua_setfield(L, -2, "collider");
                Value<glm::vec2>::Push(L, h.point);
                lua_setfield(L, -2, "point");
                lua_pushnumber(L, h.distance);
                lua_setfield(L, -2, "distance");
                lua_pushnumber(L, h.fraction);
                lua_setfield(L, -2, "fraction");
                // Lua sequences start at 1, hence the start of i; the call also pops the finished
                // hit.
                lua_rawseti(L, -2, i++);
            }
            lua_setfield(L, -2, "hitList");
        }
        Value<glm::vec3>::Push(L, e.Position);
        lua_setfield(L, -2, "Position");
        lua_pushnumber(L, e.ClickTime);
        lua_setfield(L, -2, "ClickTime");
        Value<glm::vec3>::Push(L, e.Offest);
        lua_setfield(L, -2, "Offest");
        Value<glm::vec3>::Push(L, e.PerFrameOffest);
        lua_setfield(L, -2, "PerFrameOffest");
        lua_pushnumber(L, e.DisOffest);
        lua_setfield(L, -2, "DisOffest");
        lua_pushboolean(L, e.isMakeUpFrame);
        lua_setfield(L, -2, "isMakeUpFrame");
        return 1;
    }
    static TouchProxy::EventData Get(lua_State* L, int idx) {
        detail::CheckTable(L, idx, "a touch event table");
        // The getters below push values, so a relative index such as -1 would then name the field
        // just read instead of the table.
        idx = detail::AbsIndex(L, idx);
        TouchProxy::EventData e;
        auto vec3 = [&](const char* name, glm::vec3& out) {
            lua_getfield(L, idx, name);
            // A missing field keeps the default of EventData.
            if (!lua_isnil(L, -1)) out = Value<glm::vec3>::Get(L, -1);
            lua_pop(L, 1);
        };
        auto num = [&](const char* name, float& out) {
            lua_getfield(L, idx, name);
            if (!lua_isnil(L, -1)) out = static_cast<float>(detail::GetNumber(L, -1));
            lua_pop(L, 1);
        };
        vec3("Position", e.Position);
        num("ClickTime", e.ClickTime);
        vec3("Offest", e.Offest);
        vec3("PerFrameOffest", e.PerFrameOffest);
        num("DisOffest", e.DisOffest);
        // lua_toboolean turns nil into false, so a missing field needs no check; the number 0
        // counts as true.
        lua_getfield(L, idx, "isMakeUpFrame");
        e.isMakeUpFrame = lua_toboolean(L, -1) != 0;
        lua_pop(L, 1);
        return e;
    }
};
}  // namespace lua
