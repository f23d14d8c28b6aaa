#include "platform/physics2d/PolygonCollider2D.h"

namespace physics2d {

std::vector<glm::vec2> PolygonCollider2D::WorldOutline() const {
    std::vector<glm::vec2> local;
    local.reserve(points.size());
    for (const glm::vec2& p : points) local.push_back(p + offset);
    return ToWorld(local);
}

}  // namespace physics2d
