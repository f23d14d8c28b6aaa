#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"

// Scene objects travel to the scripts as handles (the map services pass buildings and their
// transforms back and forth); the scripts read what identifies them and find the components
// they drive by type name.
void BindSceneObject(lua::Module& m) {
    m.Class<engine::SceneObject>("engine.SceneObject")
        .Property("name", [](const engine::SceneObject& o) { return o.name(); })
        .Property("activeSelf", [](const engine::SceneObject& o) { return o.activeSelf(); })
        .Method("GetInstanceID", [](const engine::SceneObject& o) { return static_cast<double>(o.GetInstanceID()); })
        .Method("SetActive", [](engine::SceneObject& o, bool on) { o.SetActive(on); })
        .Method("Find", [](const engine::SceneObject& o, const std::string& path) { return o.FindChild(path); })
        // The first component of that type ("QVAnimator", "StoryController"), or nil.
        .Method("GetComponent", [](const engine::SceneObject& o, const std::string& typeName) -> engine::Component* {
            for (auto& c : o.components())
                if (c->typeName() == typeName && !c->IsDestroying()) return c.get();
            return nullptr;
        });
    m.Class<engine::Component>("engine.Component")
        .Property("enabled", &engine::Component::enabled, &engine::Component::SetEnabled)
        .Property("sceneObject", [](const engine::Component& c) { return c.sceneObject(); });
}
