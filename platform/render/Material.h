#pragma once
// Shader parameters shared by every renderer that uses the material: named colours, floats and
// vectors, plus the shader keywords switched on for it. Headless: nothing is drawn from it here;
// the lighting and the editor colours read and write the values.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec4.hpp>

namespace render {

class Material {
public:
    void SetColor(const std::string& name, const glm::vec4& value) { colors_[name] = value; }
    // A property never set reads as (0, 0, 0, 0), as an unset shader parameter does.
    glm::vec4 GetColor(const std::string& name) const;
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }

    void SetFloat(const std::string& name, float value) { floats_[name] = value; }
    float GetFloat(const std::string& name) const;

    void SetVector(const std::string& name, const glm::vec4& value) { vectors_[name] = value; }
    glm::vec4 GetVector(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

private:
    std::unordered_map<std::string, glm::vec4> colors_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, glm::vec4> vectors_;
    std::unordered_set<std::string> keywords_;
};

}  // namespace render
