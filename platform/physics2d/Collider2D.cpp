#include "platform/physics2d/Collider2D.h"

#include <algorithm>

#include "platform/core/SceneObject.h"

namespace physics2d {

std::vector<glm::vec2> Collider2D::ToWorld(const std::vector<glm::vec2>& local) const {
    std::vector<glm::vec2> out;
    out.reserve(local.size());
    const engine::Transform& t = sceneObject()->transform();
    for (const glm::vec2& p : local) {
        const glm::vec3 w = t.TransformPoint(glm::vec3(p, 0.0f));
        out.emplace_back(w.x, w.y);
    }
    return out;
}

engine::Bounds Collider2D::bounds() const {
    const std::vector<glm::vec2> outline = WorldOutline();
    if (outline.empty()) {
        const glm::vec3 p = sceneObject()->transform().position();
        return {glm::vec3(p.x, p.y, 0.0f), glm::vec3(0.0f)};
    }
    glm::vec2 lo = outline[0], hi = outline[0];
    for (const glm::vec2& p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return engine::Bounds::FromMinMax(glm::vec3(lo, 0.0f), glm::vec3(hi, 0.0f));
}

}  // namespace physics2d
