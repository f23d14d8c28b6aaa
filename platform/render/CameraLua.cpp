#include "platform/lua/LuaModule.h"
#include "platform/render/Camera.h"

void BindCamera(lua::Module& m) {
    using render::Camera;
    m.Class<Camera>("engine.Camera")
        .StaticProperty("main", &Camera::main)
        .Property("orthographic", &Camera::orthographic)
        .Property("orthographicSize", &Camera::orthographicSize)
        .Property("depth", &Camera::depth)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint);
}
