/*
 * Converts a pointer record to a script table and back, field by field, under the same key names
 * in both directions. Push fills a new table through Set and SetObject. Get starts from a default
 * record and overwrites only what Field and ObjectField find, so a script may pass a table with
 * some keys left out. A field added to one direction must be added to the other, or it is lost on
 * the way.
 */
#pragma once
// A pointer record travels to scripts as a table and back: pointerId, position, delta,
// pressPosition, button (0 left, 1 right, 2 middle), clickCount, clickTime, scrollDelta,
// eligibleForClick, dragging, useDragThreshold, and the scene objects pointerEnter, pointerPress,
// rawPointerPress, pointerDrag (nil when none). A missing record (a next-step event of the guide
// mask) is nil. The cameras stay on the native side.
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaValue.h"
#include "platform/ui/PointerEventData.h"

namespace lua {

template <>
struct Value<ui::PointerEventData> {
    static constexpr bool kIsValue = true;

    static ui::PointerEventData Get(lua_State* L, int idx) {
        ui::PointerEventData e;
        // Nil or a missing argument gives a default record instead of an error.
        if (lua_isnoneornil(L, idx)) return e;
        detail::CheckTable(L, idx, "a pointer event table");
        // Reading a field pushes its value on the stack, so a relative index such as -1 is made
        // absolute first and keeps naming the table.
        idx = detail::AbsIndex(L, idx);
        Field(L, idx, "pointerId", e.pointerId);
        Field(L, idx, "position", e.position);
        Field(L, idx, "delta", e.delta);
        Field(L, idx, "pressPosition", e.pressPosition);
        int button = 0;
        Field(L, idx, "button", button);
        // A number outside 0 to 2 is taken as the left button: 5 and -1 both become 0, while 2
        // stays 2.
        e.button = static_cast<ui::InputButton>(button < 0 || button > 2 ? 0 : button);
        Field(L, idx, "clickCount", e.clickCount);
        Field(L, idx, "clickTime", e.clickTime);
        Field(L, idx, "scrollDelta", e.scrollDelta);
        Field(L, idx, "eligibleForClick", e.eligibleForClick);
        Field(L, idx, "dragging", e.dragging);
        Field(L, idx, "useDragThreshold", e.useDragThreshold);
        ObjectField(L, idx, "pointerEnter", e.pointerEnter);
        ObjectField(L, idx, "pointerPress", e.pointerPress);
        ObjectField(L, idx, "rawPointerPress", e.rawPointerPress);
        ObjectField(L, idx, "pointerDrag", e.pointerDrag);
        return e;
    }

    static int Push(lua_State* L, const ui::PointerEventData& e) {
        detail::CheckStack(L, 3);
        // At most 15 keys are set, 11 plain values and 4 objects; the 16 is only a size hint that
        // spares the table from growing.
        lua_createtable(L, 0, 16);
        Set(L, "pointerId", e.pointerId);
        Set(L, "position", e.position);
        Set(L, "delta", e.delta);
        Set(L, "pressPosition", e.pressPosition);
        Set(L, "button", static_cast<int>(e.button));
        Set(L, "clickCount", e.clickCount);
        Set(L, "clickTime", e.clickTime);
        Set(L, "scrollDelta", e.scrollDelta);
        Set(L, "eligibleForClick", e.eligibleForClick);
        Set(L, "dragging", e.dragging);
        Set(L, "useDragThreshold", e.useDragThreshold);
        SetObject(L, "pointerEnter", e.pointerEnter.get());
        SetObject(L, "pointerPress", e.pointerPress.get());
        SetObject(L, "rawPointerPress", e.rawPointerPress.get());
        SetObject(L, "pointerDrag", e.pointerDrag.get());
        return 1;
    }

private:
    template <typename T>
    static void Field(lua_State* L, int idx, const char* name, T& out) {
        lua_getfield(L, idx, name);
        // A nil field leaves the output untouched, which keeps the record's default.
        if (!lua_isnil(L, -1)) {
            try {
                out = Value<T>::Get(L, -1);
            } catch (const ConvertError& e) {
                // The value is popped before the throw, so the stack is balanced as on the normal
                // path. The key goes in front of the message to tell which field failed to
                // convert.
                lua_pop(L, 1);
                throw ConvertError(std::string(name) + ": " + e.what());
            }
        }
        lua_pop(L, 1);
    }
    static void ObjectField(lua_State* L, int idx, const char* name, engine::Ref<engine::SceneObject>& out) {
        lua_getfield(L, idx, name);
        if (!lua_isnil(L, -1)) out = engine::Ref<engine::SceneObject>(detail::GetObject<engine::SceneObject>(L, -1, false));
        lua_pop(L, 1);
    }
    template <typename T>
    static void Set(lua_State* L, const char* name, const T& v) {
        // The pushed value lies on top with the table just below it, hence the -2; setting the
        // field pops the value again.
        Value<T>::Push(L, v);
        lua_setfield(L, -2, name);
    }
    static void SetObject(lua_State* L, const char* name, engine::SceneObject* o) {
        // No key is written for a null object, and a script reads the absent key as nil.
        if (!o) return;
        detail::PushObject<engine::SceneObject>(L, o);
        lua_setfield(L, -2, name);
    }
};

// The record or nothing, as the events with an optional record pass it.
template <>
struct Value<const ui::PointerEventData*> {
    static constexpr bool kIsValue = true;
    // Nil takes one stack slot just as a table does, so the argument count is the same with and
    // without a record.
    static int Push(lua_State* L, const ui::PointerEventData* e) {
        if (!e) {
            lua_pushnil(L);
            return 1;
        }
        return Value<ui::PointerEventData>::Push(L, *e);
    }
};

}  // namespace lua
