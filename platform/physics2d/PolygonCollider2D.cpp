#include "platform/physics2d/PolygonCollider2D.h"

namespace physics2d {

void PolygonCollider2D::BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const {
    out.clear();
    const glm::vec2 o = offset.value();
    for (const glm::vec2& p : points.value()) {
        const glm::vec3 w = glm::vec3(world * glm::vec4(glm::vec3(p + o, 0.0f), 1.0f));
        out.emplace_back(w.x, w.y);
    }
}

}  // namespace physics2d
