/*
 * Binds the camera's settings straight to its public fields and its conversions to the member
 * functions. An orthographicSize written through this binding therefore does not pass through
 * CameraBrain::Zoom and raises no view event.
 */
#include "platform/lua/LuaModule.h"
#include "platform/render/Camera.h"

// Cameras travel to the scripts as handles with their projection settings.
void BindCamera(lua::Module& m) {
    m.Class<engine::Camera>("engine.Camera")
        .Property("orthographic", &engine::Camera::orthographic)
        .Property("orthographicSize", &engine::Camera::orthographicSize)
        .Property("fieldOfView", &engine::Camera::fieldOfView)
        .Property("nearClipPlane", &engine::Camera::nearClipPlane)
        .Property("farClipPlane", &engine::Camera::farClipPlane)
        .Property("depth", &engine::Camera::depth)
        .StaticProperty("main", &engine::Camera::main)
        .Method("WorldToScreenPoint", &engine::Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &engine::Camera::ScreenToWorldPoint);
}
