#pragma once
// Screen points against UI rectangles. With a camera the screen point becomes that camera's ray;
// without one the screen is an overlay whose pixels are world units, seen straight on.
#include <glm/glm.hpp>

namespace engine {
class Camera;
}

namespace ui {

class RectTransform;

struct RectTransformUtility {
    // Where the screen point's ray meets the rectangle's plane, in the rectangle's local space
    // (pivot at the origin). False, with `local` untouched, when the ray runs along the plane or
    // meets it only behind its start.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, const glm::vec2& screen,
                                                   const engine::Camera* camera, glm::vec2& local);

    // The same meeting with the rectangle's layout as it stands (the event dispatch runs after the
    // canvases were laid out), as a world point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                   const engine::Camera* camera, glm::vec3& world);
    // Whether the point lies in the rectangle, edges included, as a pointer hit counts them.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen,
                                             const engine::Camera* camera);
    // A world point on the screen (no camera: the world point itself).
    static glm::vec2 WorldToScreenPoint(const engine::Camera* camera, const glm::vec3& world);
};

}  // namespace ui
