#include "platform/assets/ObjectTemplate.h"

#include <stdexcept>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

namespace {

glm::vec3 Vec3(const nlohmann::json& node, const char* key, glm::vec3 fallback) {
    if (!node.contains(key)) return fallback;
    auto& v = node[key];
    if (!v.is_array() || v.size() != 3) throw std::runtime_error(std::string("\"") + key + "\" must be [x, y, z]");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

TemplateNode ParseNode(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("every object of a template must be a JSON object");
    if (!j.contains("name") || !j["name"].is_string()) throw std::runtime_error("every object needs a \"name\"");
    TemplateNode n;
    n.name = j["name"].get<std::string>();
    if (j.contains("tag")) n.tag = j["tag"].get<std::string>();
    if (j.contains("layer")) n.layer = j["layer"].get<int>();
    if (j.contains("active")) n.active = j["active"].get<bool>();
    if (j.contains("transform")) {
        auto& t = j["transform"];
        n.position = Vec3(t, "position", n.position);
        n.eulerAngles = Vec3(t, "eulerAngles", n.eulerAngles);
        n.scale = Vec3(t, "scale", n.scale);
    }
    if (j.contains("components")) {
        for (auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw std::runtime_error("component of \"" + n.name + "\" without a \"type\"");
            TemplateComponent tc;
            tc.type = c["type"].get<std::string>();
            if (c.contains("enabled")) tc.enabled = c["enabled"].get<bool>();
            if (c.contains("fields")) tc.fields = c["fields"];
            n.components.push_back(std::move(tc));
        }
    }
    if (j.contains("children"))
        for (auto& c : j["children"]) n.children.push_back(ParseNode(c));
    return n;
}

struct Built {
    SceneObject* object;
    Component* component;
    const TemplateComponent* entry;
};

// First pass: objects and components, all below an inactive root so nothing wakes yet.
void Build(const TemplateNode& n, SceneObject* obj, const std::string& templateName, std::vector<Built>& out) {
    obj->SetTag(n.tag);
    obj->SetLayer(n.layer);
    obj->transform().SetLocalPosition(n.position);
    obj->transform().SetLocalEulerAngles(n.eulerAngles);
    obj->transform().SetLocalScale(n.scale);
    for (auto& c : n.components) {
        Component* comp = ComponentRegistry::Create(c.type, obj);
        if (!comp) {
            Debug::LogError("ObjectTemplate " + templateName + ": unknown component type \"" + c.type + "\" on \"" +
                            n.name + "\" left out");
            continue;
        }
        out.push_back({obj, comp, &c});
    }
    for (auto& child : n.children) {
        SceneObject* co = SceneObject::Create(child.name, obj);
        if (!child.active) co->SetActive(false);
        Build(child, co, templateName, out);
    }
}

}  // namespace

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const std::string& text) {
    auto t = std::make_shared<ObjectTemplate>();
    t->root_ = ParseNode(nlohmann::json::parse(text));
    return t;
}

SceneObject* ObjectTemplate::Instantiate(SceneObject* parent) const {
    if (IsDestroyed()) {
        Debug::LogError("ObjectTemplate " + assetPath + " was destroyed with its bundle and cannot be instantiated");
        return nullptr;
    }
    SceneObject* root = SceneObject::Create(root_.name, parent);
    root->SetActive(false);
    std::vector<Built> built;
    Build(root_, root, assetPath.empty() ? root_.name : assetPath, built);
    for (auto& b : built) {
        TemplateFields fields(b.entry->fields, root);
        Engine::Guard("ObjectTemplate " + root_.name + ": fields of " + b.entry->type,
                      [&] { ComponentRegistry::ReadFields(b.entry->type, *b.component, fields); });
        if (!b.entry->enabled) b.component->SetEnabled(false);
    }
    root->SetActive(root_.active);
    return root;
}

}  // namespace engine
