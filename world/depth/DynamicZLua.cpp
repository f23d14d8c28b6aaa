/*
 * Registers DynamicZ for Lua with its settings as properties and its calls as methods. Scripts
 * that change an actor's click box need RemoveActorSizeCache before the next OnLateUpdate, because
 * the capsule size is otherwise taken from the cache.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "world/depth/DynamicZ.h"

void BindDynamicZ(lua::Module& m) {
    using GameEx::DynamicZ;
    ComponentSingletonFace(m.Class<DynamicZ>("GameEx.DynamicZ"))
        .Property("isGetDataFromCache", &DynamicZ::isGetDataFromCache)
        .Property("isDebugLog", &DynamicZ::isDebugLog)
        .Property("isDebugLine", &DynamicZ::isDebugLine)
        .Property("actorLayerID", &DynamicZ::actorLayerID)
        .Property("TargetLayer", &DynamicZ::TargetLayer)
        .Property("maxThreshold", &DynamicZ::maxThreshold)
        // The renderer argument is never read, so scripts may pass anything or nothing there.
        .Method("OnLateUpdate", [](DynamicZ& d, engine::SceneObject* actor) { d.OnLateUpdate(actor, nullptr); })
        .Method("RemoveActorSizeCache", &DynamicZ::RemoveActorSizeCache)
        .Method("Init", &DynamicZ::Init);
}
