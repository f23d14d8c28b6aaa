/*
 * Binds the PathFinder singleton and its static vector helpers for scripts. FindPath wraps the
 * script's function in a callback, while RaycastPath goes through an adapter, because the finder
 * appends to a C++ vector and scripts pass a table. The adapter copies the table in, lets the
 * finder walk, and copies the new points back.
 */
#include <vector>

#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/path/PathFinder.h"

namespace {
using GameEx::PathFinder;

// The scripts' list is a table of points: read, walked on, and the appended points written back.
void RaycastPathInto(PathFinder& f, const glm::vec3& s, const glm::vec3& t, const lua::LuaRef& list, bool ignore) {
    // Any value but a table starts the walk with no points, and its result is then dropped.
    std::vector<glm::vec3> points = list.IsTable() ? list.As<std::vector<glm::vec3>>() : std::vector<glm::vec3>{};
    // The walk only appends, so entries from this index on are the new ones.
    const size_t before = points.size();
    f.RaycastPath(s, t, points, ignore);
    if (!list.IsTable()) return;
    lua_State* L = list.State();
    list.Push(L);
    // Lua arrays count from 1: with two points in the table, the first new one has i = 2 and goes
    // to key 3.
    for (size_t i = before; i < points.size(); ++i) {
        lua::Value<glm::vec3>::Push(L, points[i]);
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    // Each lua_rawseti popped its point, so only the table pushed above is left to remove.
    lua_pop(L, 1);
}
}  // namespace

void BindPathFinder(lua::Module& m) {
    ComponentSingletonFace(m.Class<PathFinder>("GameEx.PathFinder"))
        .Method("FindPath",
                [](PathFinder& f, engine::SceneObject* actor, const glm::vec3& target, const lua::LuaRef& fn) {
                    return f.FindPath(actor, target, GameEx::FindCallBackDelegate::FromLua(fn));
                })
        .Method("RaycastPath2", &PathFinder::RaycastPath2)
        .Method("RaycastPath", &RaycastPathInto)
        .Property("isDebugLine", &PathFinder::isDebugLine)
        .Property("TargetLayer", &PathFinder::TargetLayer)
        .Property("isRuning", [](const PathFinder& f) { return f.isRuning; })
        .Property("mFindPathList", [](const PathFinder& f) { return f.mFindPathList; })
        .Static("AngleBetween", &PathFinder::AngleBetween)
        .Static("IgnoreZAxis", &PathFinder::IgnoreZAxis)
        .Static("DistanceOfPointToVector", &PathFinder::DistanceOfPointToVector)
        .Static("DistanceOfPointToVector2", &PathFinder::DistanceOfPointToVector2)
        .Static("PointOnLeftSideOfVector", &PathFinder::PointOnLeftSideOfVector)
        .Static("VerticalVector", &PathFinder::VerticalVector);
}
