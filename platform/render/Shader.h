#pragma once
// Shaders as the client sees them headless: a name and the properties the shader declares (a
// material answers HasProperty from these), plus the global shader state that every shader
// reads: keywords, textures and matrices set for all. Property names map to ids once per process.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include <glm/glm.hpp>

namespace render {

class RenderTexture;

class Shader {
public:
    Shader(std::string name, std::vector<std::string> properties);
    const std::string& name() const { return name_; }
    bool Declares(int propertyId) const { return declared_.count(propertyId) != 0; }
    bool Declares(const std::string& property) const;

    // Shaders by name, as the client ships them: registered at start-up and kept for the life of
    // the process (an engine reset keeps them). Registering a name again replaces its shader.
    static void Register(std::shared_ptr<Shader> shader);
    static void Unregister(const std::string& name);
    // Null when no shader of that name was registered.
    static std::shared_ptr<Shader> Find(const std::string& name);

    // The id of a property name; the same name gives the same id for the life of the process.
    static int PropertyToID(const std::string& name);
    static const std::string& PropertyName(int id);

    // Global state, cleared by an engine reset.
    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    // Null clears the texture.
    static void SetGlobalTexture(const std::string& name, std::shared_ptr<RenderTexture> texture);
    static std::shared_ptr<RenderTexture> GetGlobalTexture(const std::string& name);
    static void SetGlobalMatrix(const std::string& name, const glm::mat4& m);
    // Identity when never set.
    static glm::mat4 GetGlobalMatrix(const std::string& name);
    static bool HasGlobalMatrix(const std::string& name);

private:
    std::string name_;
    std::unordered_set<int> declared_;
};

}  // namespace render
