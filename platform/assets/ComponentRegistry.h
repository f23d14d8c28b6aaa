#pragma once
// How object templates create components: each component type registers under the name that
// templates use for it, with a reader that applies its saved fields. Widgets and services add
// themselves here, so templates can hold them without this layer knowing them.
#include <functional>
#include <string>

#include "platform/assets/TemplateFields.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<Component*(SceneObject*)>;
    using Reader = std::function<void(Component&, const TemplateFields&)>;

    // Registering a name again replaces the earlier entry.
    template <typename T>
    static void Register(const std::string& typeName, std::function<void(T&, const TemplateFields&)> reader = {}) {
        Reader erased;
        if (reader) erased = [reader](Component& c, const TemplateFields& f) { reader(static_cast<T&>(c), f); };
        RegisterErased(typeName, [](SceneObject* o) -> Component* { return o->AddComponent<T>(); }, std::move(erased));
    }
    static void RegisterErased(const std::string& typeName, Factory factory, Reader reader);
    static void Unregister(const std::string& typeName);
    static bool IsRegistered(const std::string& typeName);

    // Adds the named component to `owner`; null when the name is not registered.
    static Component* Create(const std::string& typeName, SceneObject* owner);
    // Runs the type's reader; a type without one reads nothing.
    static void ReadFields(const std::string& typeName, Component& component, const TemplateFields& fields);
};

}  // namespace engine
