#pragma once
// One pointer as the event system tracks it and hands it to the element it reaches: which finger
// (0 = the first one or the left mouse button) and where on the screen (pixels, origin
// lower-left), what it pressed, what it is over, whether it is dragging, and the cameras of the
// canvases it entered and pressed (none for an overlay canvas). Code may make one of its own.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Object.h"
#include "platform/ui/events/RaycastResult.h"

namespace engine {
class SceneObject;
}
namespace engine {
class Camera;
}

namespace ui {

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct PointerEventData {
    PointerEventData() = default;
    PointerEventData(int id, const glm::vec2& at) : pointerId(id), position(at) {}

    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0.0f;  // unscaled time of the last click
    glm::vec2 scrollDelta{0.0f};
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    engine::Ref<engine::SceneObject> pointerEnter;
    engine::Ref<engine::SceneObject> pointerPress;
    engine::Ref<engine::SceneObject> lastPress;
    engine::Ref<engine::SceneObject> rawPointerPress;
    engine::Ref<engine::SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    engine::Ref<engine::Camera> enterEventCamera;
    engine::Ref<engine::Camera> pressEventCamera;
    // The objects the pointer is over, innermost first.
    std::vector<engine::Ref<engine::SceneObject>> hovered;

    bool IsPointerMoving() const { return delta.x != 0.0f || delta.y != 0.0f; }
};

// The primary pointer's current position, kept up to date by the event system each frame (and by
// tests that drive elements directly); elements that follow a held finger read it every frame.
struct Pointer {
    static inline glm::vec2 primaryPosition{0.0f};
};

}  // namespace ui
