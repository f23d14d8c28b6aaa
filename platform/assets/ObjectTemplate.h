#pragma once
// An object template (".prefab"): a JSON tree of objects with their transforms and components.
//   { "name": "Panel", "tag": "Untagged", "layer": 5, "active": true,
//     "transform": { "position": [0, 0, 0], "eulerAngles": [0, 0, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "Button", "enabled": true, "fields": { ... } } ],
//     "children": [ { ...same form... } ] }
// Only "name" is required. Component types come from the ComponentRegistry.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"

namespace engine {

class SceneObject;

struct TemplateComponent {
    std::string type;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec3 scale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateNode> children;
};

class ObjectTemplate : public Asset {
public:
    AssetType type() const override { return AssetType::ObjectTemplate; }

    // Throws std::exception with the reason when the text is not a template.
    static std::shared_ptr<ObjectTemplate> Parse(const std::string& json);

    const TemplateNode& root() const { return root_; }

    // Builds a copy under `parent` (or at the scene root). Every component's fields are applied
    // before any of them wakes, so Awake and OnEnable see the saved values and the references.
    // Unknown component types are logged and left out. Null when the template was destroyed.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

protected:
    void ReleaseData() override { root_ = TemplateNode{}; }

private:
    TemplateNode root_;
};

}  // namespace engine
