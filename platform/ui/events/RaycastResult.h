#pragma once
// One element under a pointer, with what orders it against the others: the sorting layer and
// order of the canvas it draws in and its place in that canvas's drawing (a larger depth is
// drawn later, so it lies on top).
#include <glm/glm.hpp>

#include "platform/core/Object.h"

namespace engine {
class SceneObject;
}
namespace engine {
class Camera;
}

namespace ui {

class GraphicRaycaster;

struct RaycastResult {
    engine::Ref<engine::SceneObject> gameObject;
    GraphicRaycaster* module = nullptr;
    const engine::Camera* eventCamera = nullptr;
    float distance = 0.0f;
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    glm::vec3 worldPosition{0.0f};
    glm::vec2 screenPosition{0.0f};

    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }
};

}  // namespace ui
