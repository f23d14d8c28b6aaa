/*
 * Gives the scripts the general sensor: its check, with or without force, its event and its
 * settings. PlayerColliderEvent and the layerMask field are not bound here.
 */
#include "platform/lua/LuaModule.h"
#include "platform/ui/EventLua.h"
#include "world/border/ColliderSensor.h"

void BindColliderSensors(lua::Module& m) {
    m.Class<Physics2DColliderEvent>("Physics2DColliderEvent")
        .Method("OverlapCircleNonAlloc", &Physics2DColliderEvent::OverlapCircleNonAlloc)
        .Property("OnPlayerCollider", ui::EventProperty(&Physics2DColliderEvent::OnPlayerCollider))
        .Property("radius", &Physics2DColliderEvent::radius)
        .Property("isOpenPlayerCollider", &Physics2DColliderEvent::isOpenPlayerCollider)
        .Property("defaultMaskLayer", &Physics2DColliderEvent::defaultMaskLayer);
}
