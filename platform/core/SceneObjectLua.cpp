#include <optional>

#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"

// Scene objects travel to the scripts as handles (the map services pass buildings and their
// transforms back and forth); the scripts read what identifies them, place them and find the
// components they drive by type name.
void BindSceneObject(lua::Module& m) {
    m.Class<engine::SceneObject>("engine.SceneObject")
        .Property("name", [](const engine::SceneObject& o) { return o.name(); })
        .Property("activeSelf", [](const engine::SceneObject& o) { return o.activeSelf(); })
        .Property("tag", [](const engine::SceneObject& o) { return o.tag(); })
        .Property("layer", [](const engine::SceneObject& o) { return o.layer(); })
        // World and local places as {x, y, z} tables; a changed table takes effect when assigned back.
        .Property("position", [](const engine::SceneObject& o) { return o.transform().position(); },
                  [](engine::SceneObject& o, const glm::vec3& p) { o.transform().SetPosition(p); })
        .Property("localPosition", [](const engine::SceneObject& o) { return o.transform().localPosition(); },
                  [](engine::SceneObject& o, const glm::vec3& p) { o.transform().SetLocalPosition(p); })
        .Property("localScale", [](const engine::SceneObject& o) { return o.transform().localScale(); },
                  [](engine::SceneObject& o, const glm::vec3& s) { o.transform().SetLocalScale(s); })
        .Property("parent", [](const engine::SceneObject& o) { return o.parent(); })
        .Property("childCount", [](const engine::SceneObject& o) { return static_cast<int>(o.childCount()); })
        .Method("GetInstanceID", [](const engine::SceneObject& o) { return static_cast<double>(o.GetInstanceID()); })
        .Method("SetActive", [](engine::SceneObject& o, bool on) { o.SetActive(on); })
        .Method("Find", [](const engine::SceneObject& o, const std::string& path) { return o.FindChild(path); })
        .Method("SetParent", [](engine::SceneObject& o, engine::SceneObject* parent, std::optional<bool> worldPositionStays) {
            o.SetParent(parent, worldPositionStays.value_or(true));
        })
        // The first component of that type ("QVAnimator", "StoryController"), or nil.
        .Method("GetComponent", [](const engine::SceneObject& o, const std::string& typeName) -> engine::Component* {
            for (auto& c : o.components())
                if (c->typeName() == typeName && !c->IsDestroying()) return c.get();
            return nullptr;
        })
        .Static("Create", [](const std::string& name, engine::SceneObject* parent) { return engine::SceneObject::Create(name, parent); })
        // Gone at the end of the frame; a handle the scripts still hold reads as destroyed then.
        .Static("Destroy", [](engine::SceneObject* o) { engine::SceneObject::Destroy(o); });
    m.Class<engine::Component>("engine.Component")
        .Property("enabled", &engine::Component::enabled, &engine::Component::SetEnabled)
        .Property("sceneObject", [](const engine::Component& c) { return c.sceneObject(); });
}
