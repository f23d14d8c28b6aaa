/*
 * Makes the contact filter available to Lua scripts. Setting layerMask as a property leaves
 * useLayerMask as it was, whereas SetLayerMask also switches it on.
 */
#include "platform/lua/LuaModule.h"
#include "platform/physics2d/ContactFilter2D.h"

void BindContactFilter2D(lua::Module& m) {
    using physics2d::ContactFilter2D;
    m.Class<ContactFilter2D>("ContactFilter2D")
        .Constructor<>()
        .Property("useLayerMask", &ContactFilter2D::useLayerMask)
        .Property("layerMask", &ContactFilter2D::layerMask)
        .Property("useTriggers", &ContactFilter2D::useTriggers)
        .Property("useDepth", &ContactFilter2D::useDepth)
        .Property("useNormalAngle", &ContactFilter2D::useNormalAngle)
        .Method("SetLayerMask", &ContactFilter2D::SetLayerMask);
}
