#include "platform/lua/LuaModule.h"
#include "world/border/ColliderSensor.h"

void BindColliderSensors(lua::Module& m) {
    m.Class<Physics2DColliderEvent>("Physics2DColliderEvent")
        .Method("OverlapCircleNonAlloc", &Physics2DColliderEvent::OverlapCircleNonAlloc)
        .Property("radius", &Physics2DColliderEvent::radius)
        .Property("isOpenPlayerCollider", &Physics2DColliderEvent::isOpenPlayerCollider)
        .Property("defaultMaskLayer", &Physics2DColliderEvent::defaultMaskLayer);
}
