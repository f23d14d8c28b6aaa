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
};

}  // namespace ui
