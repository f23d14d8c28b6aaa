/*
 * Lets scripts move the target marker through SetPos and read its two arms, x and y, through
 * getters.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/path/TargetPos.h"

void BindTargetPos(lua::Module& m) {
    using GameEx::TargetPos;
    ComponentSingletonFace(m.Class<TargetPos>("GameEx.TargetPos"))
        .Method("SetPos", &TargetPos::SetPos)
        .Property("x", [](const TargetPos& p) { return p.x; })
        .Property("y", [](const TargetPos& p) { return p.y; });
}
