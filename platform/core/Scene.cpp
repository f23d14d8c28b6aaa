#include "platform/core/EngineState.h"

namespace engine {

Scene::~Scene() = default;

Scene& SceneManager::ActiveScene() {
    auto& s = State();
    if (!s.active) s.active = std::make_unique<Scene>("Boot");
    return *s.active;
}

Scene& SceneManager::PersistentScene() {
    auto& s = State();
    if (!s.persistent) s.persistent = std::make_unique<Scene>("DontDestroyOnLoad");
    return *s.persistent;
}

Scene& SceneManager::LoadScene(const std::string& name) {
    auto& s = State();
    if (Engine::InFrame()) {
        // Never tear down the scene under a running hook: the load happens at the end of the frame.
        s.pendingSceneLoad = name;
        s.hasPendingSceneLoad = true;
        return ActiveScene();
    }
    EngineAccess::RunLoadScene(name);
    return ActiveScene();
}

void SceneManager::ForEachObject(const std::function<void(SceneObject*)>& fn) {
    auto visit = [&](Scene& sc) {
        for (size_t i = 0; i < sc.roots_.size(); ++i) sc.roots_[i]->VisitAll(fn);
    };
    visit(ActiveScene());
    visit(PersistentScene());
}

}  // namespace engine
