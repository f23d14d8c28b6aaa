/*
 * Exposes the PathFinder2 singleton to scripts, with FindPath queuing a request and three
 * properties for the debug flag, the cast layers and the path found.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/path/PathFinder2.h"

void BindPathFinder2(lua::Module& m) {
    using GameEx::PathFinder2;
    ComponentSingletonFace(m.Class<PathFinder2>("GameEx.PathFinder2"))
        .Method("FindPath",
                [](PathFinder2& f, engine::SceneObject* actor, const glm::vec3& target, const lua::LuaRef& fn) {
                    // A script value that is no function becomes an empty callback.
                    return f.FindPath(actor, target, GameEx::FindCallBackDelegate::FromLua(fn));
                })
        .Property("isDebugLine", &PathFinder2::isDebugLine)
        .Property("TargetLayer", &PathFinder2::TargetLayer)
        .Property("mFindPathList", [](const PathFinder2& f) { return f.mFindPathList; });
}
