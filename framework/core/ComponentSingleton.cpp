/*
 * Finds or creates the root scene object under which ComponentSingleton places the components it
 * creates.
 */
#include "framework/core/ComponentSingleton.h"

namespace detail {

engine::SceneObject* BootObject() {
    static const std::string kBoot = "Boot";
    engine::SceneObject* boot = nullptr;
    engine::SceneManager::ForEachObject([&](engine::SceneObject* o) {
        // One already being destroyed is skipped, and the first match wins.
        if (!boot && !o->parent() && !o->IsDestroying() && o->name() == kBoot) boot = o;
    });
    if (!boot) {
        boot = engine::SceneObject::Create(kBoot);
        engine::SceneObject::DontDestroyOnLoad(boot);
    }
    return boot;
}

}  // namespace detail
