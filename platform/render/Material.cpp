/*
 * Reads shader parameters from maps keyed by property id and builds materials from JSON. FromJson
 * creates the shader first and then fills the values through the name-based setters, which turn
 * names into ids. Malformed input throws, and the partly filled material is released with its
 * shared pointer.
 */
#include "platform/render/Material.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace render {

namespace {

// The key "r" decides how an object is read: {"r": 0.5} gives (0.5, 0, 0, 1), while {"x": 0.5}
// gives (0.5, 0, 0, 0). An array must have exactly four entries.
glm::vec4 ReadVec4(const nlohmann::json& v, const std::string& what) {
    if (v.is_array() && v.size() == 4) return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
    if (v.is_object() && v.contains("r"))
        return {v.value("r", 0.0f), v.value("g", 0.0f), v.value("b", 0.0f), v.value("a", 1.0f)};
    if (v.is_object())
        return {v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f), v.value("w", 0.0f)};
    throw std::runtime_error(what + " must be [x, y, z, w] or an object");
}

}  // namespace

// The shader stays shared while values and keywords are copied, so later edits to one material do
// not reach the other. A copy of a copy gets the name suffix twice.
Material::Material(const Material& other)
    : engine::Asset(),
      shader_(other.shader_),
      colors_(other.colors_),
      floats_(other.floats_),
      vectors_(other.vectors_),
      keywords_(other.keywords_) {
    name = other.name + " (Instance)";
}

glm::vec4 Material::GetColor(int id) const {
    // Looking up with find adds no entry, so reading a colour never makes HasColor true.
    auto it = colors_.find(id);
    return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

float Material::GetFloat(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetVector(int id) const {
    auto it = vectors_.find(id);
    return it == vectors_.end() ? glm::vec4(0.0f) : it->second;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("a material must be a JSON object");
    auto m = std::make_shared<Material>();
    if (j.contains("shader")) {
        const auto& s = j["shader"];
        if (!s.is_object()) throw std::runtime_error("a material's shader must be {\"name\", \"properties\"}");
        m->shader_ = std::make_shared<Shader>(s.value("name", std::string()),
                                              s.value("properties", std::vector<std::string>{}));
    }
    // Each section is held by name: iterating a temporary's items would read freed values.
    const nlohmann::json colors = j.value("colors", nlohmann::json::object());
    const nlohmann::json vectors = j.value("vectors", nlohmann::json::object());
    const nlohmann::json floats = j.value("floats", nlohmann::json::object());
    for (auto& [k, v] : colors.items()) m->SetColor(k, ReadVec4(v, "colour " + k));
    for (auto& [k, v] : vectors.items()) m->SetVector(k, ReadVec4(v, "vector " + k));
    for (auto& [k, v] : floats.items()) m->SetFloat(k, v.get<float>());
    // The loop keeps this temporary list alive because the list itself is the range, so it needs
    // no named variable.
    for (const std::string& k : j.value("keywords", std::vector<std::string>{})) m->EnableKeyword(k);
    return m;
}

}  // namespace render
