#pragma once
// Scene objects: named, tagged, layered nodes that own their components and children.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    // Creates the object in the active scene, under `parent` when given.
    static SceneObject* Create(const std::string& name, SceneObject* parent = nullptr);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) { layer_ = l; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);
    // Marked by Destroy: inactive and unfindable at once, deleted at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    SceneObject* root();
    // Moves the object under `parent` (null: to the root of its scene).
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    SceneObject* GetChild(size_t i) const { return children_.at(i).get(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    // Whether `a` comes before `b` in the depth-first walk of the loaded scenes (persistent last).
    static bool InSceneOrder(const SceneObject* a, const SceneObject* b);
    // Relative path "a/b/c" below this object, inactive objects included.
    SceneObject* FindChild(const std::string& path) const;
    std::string Path() const;  // "Root/child/grandchild"

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c), TypeShortName<T>());
        return raw;
    }
    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroying_) return p;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroying_) out.push_back(p);
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto& ch : children_)
            if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Depth-first over this object and everything below it.
    void VisitAll(const std::function<void(SceneObject*)>& fn);

    // Look-ups over the loaded scenes; only active objects are found, as the engine does.
    // A name with "/" is a path from a root object.
    static SceneObject* Find(const std::string& nameOrPath);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindGameObjectsWithTag(const std::string& tag);
    template <typename T>
    static T* FindObjectOfType();
    static void Destroy(SceneObject* obj);
    static void Destroy(Component* c);
    static void DontDestroyOnLoad(SceneObject* obj);

private:
    friend class Scene;
    friend class Engine;
    friend struct EngineAccess;
    explicit SceneObject(std::string name);

    void AttachComponent(std::unique_ptr<Component> c, std::string typeName);
    void ActivationChanged(bool nowActive);
    std::unique_ptr<SceneObject> DetachFromOwner();
    void AttachTo(SceneObject* parent, Scene* scene, std::unique_ptr<SceneObject> self);
    void SetSceneRecursive(Scene* s);
    static void Renumber(std::vector<std::unique_ptr<SceneObject>>& list, size_t from, size_t to);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    Transform transform_;
    SceneObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    int siblingIndex_ = -1;  // place in the parent's children (or the scene's roots)
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

}  // namespace engine

#include "platform/core/Scene.h"

namespace engine {
template <typename T>
T* SceneObject::FindObjectOfType() {
    T* found = nullptr;
    SceneManager::ForEachObject([&](SceneObject* o) {
        if (found || !o->activeInHierarchy()) return;
        found = o->GetComponent<T>();
    });
    return found;
}
}  // namespace engine
