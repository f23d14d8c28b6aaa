#pragma once
// Screen points against UI rectangles. With a camera the screen point is the camera's ray through
// it, met with the rectangle's plane; without one (an overlay canvas) the screen point is taken as
// the world point on the rectangle's plane, which is how overlay canvases lay themselves out.
#include <glm/glm.hpp>

namespace render {
class Camera;
}

namespace ui {

class RectTransform;

struct RectTransformUtility {
    // The world point on the rectangle's plane under the screen point; false when the ray runs
    // along the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                   const render::Camera* cam, glm::vec3& world);
    // The same point in the rectangle's own space (pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                   const render::Camera* cam, glm::vec2& local);
    // Whether the point lies in the rectangle (edges included, as a hit test counts them).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen,
                                             const render::Camera* cam);
    // A world point on the screen (no camera: the world point itself).
    static glm::vec2 WorldToScreenPoint(const render::Camera* cam, const glm::vec3& world);
};

}  // namespace ui
