#pragma once
// Shader parameters shared by every renderer that uses the material: colours, floats and vectors
// by property name or id, plus the shader keywords switched on for it. The shader says which
// properties exist (HasProperty); values can be set for any name. Headless: nothing is drawn
// from it but the tint the software renderer applies; the lighting and the editor colours read
// and write the values.
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/assets/Asset.h"
#include "platform/render/Shader.h"

namespace render {

class Material : public engine::Asset {
public:
    Material() = default;
    explicit Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {}
    // A copy with the same shader, values and keywords (a renderer's own instance).
    Material(const Material& other);
    engine::AssetType type() const override { return engine::AssetType::Material; }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    void SetShader(std::shared_ptr<Shader> shader) { shader_ = std::move(shader); }
    // Whether the shader declares the property; a material without a shader declares none.
    bool HasProperty(const std::string& name) const { return shader_ && shader_->Declares(name); }
    bool HasProperty(int id) const { return shader_ && shader_->Declares(id); }

    void SetColor(const std::string& name, const glm::vec4& value) { SetColor(Shader::PropertyToID(name), value); }
    void SetColor(int id, const glm::vec4& value) { colors_[id] = value; }
    // A property never set reads as (0, 0, 0, 0), as an unset shader parameter does.
    glm::vec4 GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
    glm::vec4 GetColor(int id) const;
    bool HasColor(const std::string& name) const { return colors_.count(Shader::PropertyToID(name)) != 0; }

    void SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetFloat(int id, float value) { floats_[id] = value; }
    float GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
    float GetFloat(int id) const;

    void SetVector(const std::string& name, const glm::vec4& value) { SetVector(Shader::PropertyToID(name), value); }
    void SetVector(int id, const glm::vec4& value) { vectors_[id] = value; }
    glm::vec4 GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
    glm::vec4 GetVector(int id) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

    // A ".mat" file: {"shader": {"name": "...", "properties": ["_LogicDarkColor", ...]},
    // "colors": {"_LogicDarkColor": [r, g, b, a]}, "floats": {...}, "vectors": {...},
    // "keywords": [...]}. Throws on text that is not such an object.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j);

private:
    std::shared_ptr<Shader> shader_;
    std::unordered_map<int, glm::vec4> colors_;
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, glm::vec4> vectors_;
    std::unordered_set<std::string> keywords_;
};

}  // namespace render
