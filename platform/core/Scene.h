#pragma once
// Scenes own their root objects. One scene is active (new objects go there); a hidden
// persistent scene keeps the objects marked to survive scene loads.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Engine;
    friend struct EngineAccess;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

class SceneManager {
public:
    static Scene& ActiveScene();
    static Scene& PersistentScene();
    // Unloads the active scene (its objects are destroyed; persistent ones stay), makes a new
    // empty scene active and tells every component it was loaded.
    static Scene& LoadScene(const std::string& name);
    // Depth-first over every loaded scene, persistent scene last.
    static void ForEachObject(const std::function<void(SceneObject*)>& fn);
};

}  // namespace engine
