#pragma once
// The saved fields of one component in an object template, as its reader sees them. A field
// that is missing or of another kind leaves the target unchanged, so a component keeps its
// defaults for whatever the template does not say. References to other objects of the same
// template are paths from the template's root ("" for the root, "Panel/Button").
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"

namespace engine {

class TemplateFields {
public:
    TemplateFields(const nlohmann::json& fields, SceneObject* root) : fields_(fields), root_(root) {}

    const nlohmann::json& json() const { return fields_; }
    // The instantiated copy's root, against which reference paths are resolved (null: none).
    SceneObject* root() const { return root_; }
    bool Has(const std::string& key) const { return fields_.is_object() && fields_.contains(key); }

    bool Read(const std::string& key, bool& out) const;
    bool Read(const std::string& key, int& out) const;
    bool Read(const std::string& key, float& out) const;
    bool Read(const std::string& key, double& out) const;
    bool Read(const std::string& key, std::string& out) const;
    // Vectors and colours: [x, y, ...] or {"x": .., "y": ..} / {"r": .., "g": .., "b": .., "a": ..}.
    bool Read(const std::string& key, glm::vec2& out) const;
    bool Read(const std::string& key, glm::vec3& out) const;
    bool Read(const std::string& key, glm::vec4& out) const;
    bool Read(const std::string& key, std::vector<std::string>& out) const;
    bool Read(const std::string& key, std::vector<float>& out) const;

    // The object that the field's path names inside the instantiated copy, or null.
    SceneObject* Object(const std::string& key) const;
    template <typename T>
    T* ComponentOf(const std::string& key) const {
        SceneObject* o = Object(key);
        return o ? o->GetComponent<T>() : nullptr;
    }

private:
    const nlohmann::json* Field(const std::string& key) const;

    const nlohmann::json& fields_;
    SceneObject* root_;
};

}  // namespace engine
