#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"

// Scene objects travel to the scripts as handles (the map services pass buildings and their
// transforms back and forth); the scripts read only what identifies them.
void BindSceneObject(lua::Module& m) {
    m.Class<engine::SceneObject>("engine.SceneObject")
        .Property("name", [](const engine::SceneObject& o) { return o.name(); })
        .Method("GetInstanceID", [](const engine::SceneObject& o) { return static_cast<double>(o.GetInstanceID()); });
}
