/*
 * Turns a screen point into a ray, the camera's or one straight along +z, and intersects it with a
 * rectangle's plane. ScreenPointToWorldPointInRectangle does that intersection; the local-point
 * function and the containment test carry its result through the inverse transform into the
 * rectangle's own space. Only the local-point function updates the layout first, so the other two
 * answer for the transforms as last written.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, const glm::vec2& screen,
                                                               const engine::Camera* camera, glm::vec2& local) {
    rect.UpdateLayout();
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const glm::vec3 p = rect.transform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                              const engine::Camera* camera, glm::vec3& world) {
    engine::Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    } else {
        // An unrotated rectangle at z 0 is met at enter = 100000 with x and y unchanged; one below
        // z -100000 would count as behind the start.
        ray.origin = {screen.x, screen.y, -100000.0f};
        ray.direction = {0.0f, 0.0f, 1.0f};
    }
    const engine::Transform& t = rect.transform();
    const glm::vec3 normal = t.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    const float along = glm::dot(ray.direction, normal);
    // A nearly parallel ray would make the division below blow up. The absolute value lets a
    // rectangle facing the other way be met as well.
    if (std::fabs(along) < 1e-6f) return false;
    const float enter = glm::dot(t.position() - ray.origin, normal) / along;
    if (enter < 0.0f) return false;
    world = ray.origin + ray.direction * enter;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen,
                                                        const engine::Camera* camera) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    const glm::vec3 p = rect.transform().InverseTransformPoint(world);
    // Both p and this rectangle have the pivot at the origin: width 100 with pivot 0.5 spans x
    // from -50 to 50.
    const engine::Rect r = rect.rect();
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const engine::Camera* camera, const glm::vec3& world) {
    if (!camera) return glm::vec2(world);
    return glm::vec2(camera->WorldToScreenPoint(world));
}

}  // namespace ui
