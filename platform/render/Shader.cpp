/*
 * Keeps three process-wide tables: property names with their ids, registered shaders by name, and
 * the global keywords, textures and matrices. A Shader turns its declared properties into ids when
 * it is built, so a check by id is a set lookup that touches no strings. Only the global state is
 * tied to an engine reset; ids held elsewhere stay valid across it.
 */
#include "platform/render/Shader.h"

#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/render/RenderTexture.h"

namespace render {

namespace {

// The two members grow together: a name's id is its index in names, so entries must not be removed
// or reordered.
struct Ids {
    std::unordered_map<std::string, int> byName;
    std::vector<std::string> names;
};
Ids& PropertyIds() {
    static Ids ids;
    return ids;
}

std::unordered_map<std::string, std::shared_ptr<Shader>>& Registered() {
    static std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    return shaders;
}

struct Globals {
    std::unordered_set<std::string> keywords;
    std::unordered_map<std::string, std::shared_ptr<RenderTexture>> textures;
    std::unordered_map<std::string, glm::mat4> matrices;
};
Globals& State() {
    static Globals g;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::Engine::AddResetHook([] { g = Globals{}; });
    }
    return g;
}

}  // namespace

Shader::Shader(std::string name, std::vector<std::string> properties) : name_(std::move(name)) {
    for (const std::string& p : properties) declared_.insert(PropertyToID(p));
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    // std::move only casts here; the pointer is emptied inside the assignment, after name() has
    // supplied the key.
    if (shader) Registered()[shader->name()] = std::move(shader);
}

void Shader::Unregister(const std::string& name) { Registered().erase(name); }

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto it = Registered().find(name);
    return it == Registered().end() ? nullptr : it->second;
}

// A name not seen before is given an id by this query, and the answer is then false.
bool Shader::Declares(const std::string& property) const { return Declares(PropertyToID(property)); }

int Shader::PropertyToID(const std::string& name) {
    Ids& ids = PropertyIds();
    // emplace adds nothing when the name is known. The first name gets 0 and the second 1, because
    // the size is read before the push_back below.
    auto [it, added] = ids.byName.emplace(name, int(ids.names.size()));
    if (added) ids.names.push_back(name);
    return it->second;
}

const std::string& Shader::PropertyName(int id) {
    static const std::string none;
    const Ids& ids = PropertyIds();
    return id >= 0 && size_t(id) < ids.names.size() ? ids.names[size_t(id)] : none;
}

// Keywords are a set, not a count: one disable undoes any number of enables.
void Shader::EnableKeyword(const std::string& keyword) { State().keywords.insert(keyword); }
void Shader::DisableKeyword(const std::string& keyword) { State().keywords.erase(keyword); }
bool Shader::IsKeywordEnabled(const std::string& keyword) { return State().keywords.count(keyword) != 0; }

void Shader::SetGlobalTexture(const std::string& name, std::shared_ptr<RenderTexture> texture) {
    // Null erases the entry, so the map holds no null pointers.
    if (texture) State().textures[name] = std::move(texture);
    else State().textures.erase(name);
}

std::shared_ptr<RenderTexture> Shader::GetGlobalTexture(const std::string& name) {
    auto& t = State().textures;
    auto it = t.find(name);
    return it == t.end() ? nullptr : it->second;
}

void Shader::SetGlobalMatrix(const std::string& name, const glm::mat4& m) { State().matrices[name] = m; }

glm::mat4 Shader::GetGlobalMatrix(const std::string& name) {
    auto& m = State().matrices;
    auto it = m.find(name);
    // The lookup adds no entry, so reading an unset matrix does not make HasGlobalMatrix true.
    return it == m.end() ? glm::mat4(1.0f) : it->second;
}

bool Shader::HasGlobalMatrix(const std::string& name) { return State().matrices.count(name) != 0; }

}  // namespace render
