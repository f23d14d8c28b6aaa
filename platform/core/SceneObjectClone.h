#pragma once
// Copies of live scene objects. A copy has the original's name with "(Clone)", its tag, layer,
// active flags, transform and children, and a copy of every component whose type registered how
// it is copied; any other component is left out with an error line, never copied half-way.
// Like a template, the copy wakes only once all of its components hold their copied values.
#include <functional>
#include <typeindex>

#include "platform/core/SceneObject.h"

namespace engine {

class SceneObjectClone {
public:
    using Copier = std::function<Component*(const Component& from, SceneObject& to)>;

    // Registering a type again replaces the earlier copier.
    template <typename T>
    static void Register(std::function<void(const T& from, T& to)> copy) {
        RegisterErased(typeid(T), [copy](const Component& from, SceneObject& to) -> Component* {
            T* c = to.AddComponent<T>();
            if (copy) copy(static_cast<const T&>(from), *c);
            return c;
        });
    }
    static void RegisterErased(std::type_index type, Copier copier);
    static bool IsRegistered(std::type_index type);

    // The copy sits at the root of the active scene (or under `parent`), where the original is
    // in the world. Null for a null or destroyed original.
    static SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
};

}  // namespace engine
