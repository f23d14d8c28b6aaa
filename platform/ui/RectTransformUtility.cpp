#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/Rect.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace ui {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                              const render::Camera* cam, glm::vec3& world) {
    const engine::Transform& t = rect.transform();
    glm::vec3 normal = t.rotation() * glm::vec3(0.0f, 0.0f, -1.0f);
    glm::vec3 onPlane = t.position();
    glm::vec3 origin, dir;
    if (cam) {
        cam->ScreenPointToRay(screen, origin, dir);
    } else {
        origin = glm::vec3(screen, 0.0f);
        dir = glm::vec3(0.0f, 0.0f, 1.0f);
    }
    float denom = glm::dot(dir, normal);
    if (std::fabs(denom) < 1e-12f) return false;
    float d = glm::dot(onPlane - origin, normal) / denom;
    world = origin + dir * d;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const glm::vec2& screen,
                                                              const render::Camera* cam, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) {
        local = glm::vec2(0.0f);
        return false;
    }
    local = glm::vec2(rect.transform().InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const glm::vec2& screen,
                                                        const render::Camera* cam) {
    glm::vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
    engine::Rect r = rect.rect();
    return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

glm::vec2 RectTransformUtility::WorldToScreenPoint(const render::Camera* cam, const glm::vec3& world) {
    if (!cam) return glm::vec2(world);
    return glm::vec2(cam->WorldToScreenPoint(world));
}

}  // namespace ui
