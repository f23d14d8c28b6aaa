#pragma once
// Finding the named elements of a dialog built from its object template. The templates must hold
// every element their dialog names, so a missing one is an error of the content.
#include <stdexcept>
#include <string>

#include "framework/log/Logger.h"
#include "platform/core/SceneObject.h"

namespace launchui {

// The child at `path`; throws std::runtime_error naming the path when there is none.
engine::SceneObject* RequireChild(const engine::SceneObject* root, const std::string& path);

// The component T on the child at `path`; throws naming the path and the type when missing.
template <typename T>
T* RequireElement(const engine::SceneObject* root, const std::string& path, const char* typeName) {
    engine::SceneObject* child = RequireChild(root, path);
    T* element = child->GetComponent<T>();
    if (!element) throw std::runtime_error("\"" + path + "\" has no " + typeName);
    return element;
}

// Takes a dialog's new scene object: the same object again does nothing; otherwise the dialog
// finds its elements, and a template that lacks one leaves them cleared with a report line.
template <typename SetUpFn, typename ClearFn>
void AdoptDialogObject(engine::Ref<engine::SceneObject>& slot, engine::SceneObject* obj, const char* dialogName,
                       SetUpFn setUp, ClearFn clear) {
    if (obj == slot.get()) return;
    slot = obj;
    if (!obj) return;
    try {
        setUp(obj);
    } catch (const std::exception& e) {
        clear();
        Logger::LogError(std::string(dialogName) + " set-up failed: " + e.what());
    }
}

}  // namespace launchui
