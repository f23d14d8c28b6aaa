/*
 * Reads typed values out of a component's saved JSON. Each Read overload looks its key up through
 * Field and checks the JSON kind before it writes, so a false result means the target kept its
 * value. Vectors and lists are gathered in a local first, and Object turns a path string into a
 * scene object.
 */
#include "platform/assets/TemplateFields.h"

namespace engine {

namespace {

// Reads component i of an array, or the named member of an object.
bool Component(const nlohmann::json& v, size_t i, const char* name, float& out) {
    const nlohmann::json* c = nullptr;
    if (v.is_array() && i < v.size()) c = &v[i];
    else if (v.is_object() && v.contains(name)) c = &v[name];
    if (!c || !c->is_number()) return false;
    out = c->get<float>();
    return true;
}

// Works on a copy so that a failure part-way leaves the target untouched: [1, 2] read as three
// components fails at index 2. Extra array elements are ignored, and each component of an object
// may use its xyzw or its rgba name.
template <int N>
bool ReadVector(const nlohmann::json* v, glm::vec<N, float>& out) {
    static const char* xyzw[] = {"x", "y", "z", "w"};
    static const char* rgba[] = {"r", "g", "b", "a"};
    if (!v || !(v->is_array() || v->is_object())) return false;
    glm::vec<N, float> r = out;
    for (int i = 0; i < N; ++i) {
        if (!Component(*v, static_cast<size_t>(i), xyzw[i], r[i]) && !Component(*v, static_cast<size_t>(i), rgba[i], r[i]))
            return false;
    }
    out = r;
    return true;
}

}  // namespace

// Null covers both a missing key and fields that are not an object. The pointer leads into the
// JSON held by reference, so it must not outlive that JSON.
const nlohmann::json* TemplateFields::Field(const std::string& key) const {
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(key);
    return it == fields_.end() ? nullptr : &*it;
}

bool TemplateFields::Read(const std::string& key, bool& out) const {
    auto v = Field(key);
    if (!v || !v->is_boolean()) return false;
    out = v->get<bool>();
    return true;
}

bool TemplateFields::Read(const std::string& key, int& out) const {
    auto v = Field(key);
    // A value written as 3.0 is a float in JSON and is refused here; the float overload takes both
    // 3 and 3.0.
    if (!v || !v->is_number_integer()) return false;
    out = v->get<int>();
    return true;
}

bool TemplateFields::Read(const std::string& key, float& out) const {
    auto v = Field(key);
    if (!v || !v->is_number()) return false;
    out = v->get<float>();
    return true;
}

bool TemplateFields::Read(const std::string& key, double& out) const {
    auto v = Field(key);
    if (!v || !v->is_number()) return false;
    out = v->get<double>();
    return true;
}

bool TemplateFields::Read(const std::string& key, std::string& out) const {
    auto v = Field(key);
    if (!v || !v->is_string()) return false;
    out = v->get<std::string>();
    return true;
}

bool TemplateFields::Read(const std::string& key, glm::vec2& out) const { return ReadVector<2>(Field(key), out); }
bool TemplateFields::Read(const std::string& key, glm::vec3& out) const { return ReadVector<3>(Field(key), out); }
bool TemplateFields::Read(const std::string& key, glm::vec4& out) const { return ReadVector<4>(Field(key), out); }

bool TemplateFields::Read(const std::string& key, std::vector<std::string>& out) const {
    auto v = Field(key);
    if (!v || !v->is_array()) return false;
    std::vector<std::string> r;
    for (auto& e : *v) {
        // One element of another kind rejects the whole list.
        if (!e.is_string()) return false;
        r.push_back(e.get<std::string>());
    }
    out = std::move(r);
    return true;
}

bool TemplateFields::Read(const std::string& key, std::vector<float>& out) const {
    auto v = Field(key);
    if (!v || !v->is_array()) return false;
    std::vector<float> r;
    for (auto& e : *v) {
        if (!e.is_number()) return false;
        r.push_back(e.get<float>());
    }
    out = std::move(r);
    return true;
}

// Null when there is no root or the field is missing or not a string.
SceneObject* TemplateFields::Object(const std::string& key) const {
    std::string path;
    if (!root_ || !Read(key, path)) return nullptr;
    if (path.empty() || path == ".") return root_;
    return root_->FindChild(path);
}

}  // namespace engine
