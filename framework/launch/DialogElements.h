#pragma once
// Finding the named elements of a dialog built from its object template. The templates must hold
// every element their dialog names, so a missing one is an error of the content.
#include <stdexcept>
#include <string>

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

}  // namespace launchui
