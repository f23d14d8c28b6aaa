/*
 * Produces the polygon's world outline by passing its local points and offset to ToWorld.
 */
#include "platform/physics2d/PolygonCollider2D.h"

namespace physics2d {

void PolygonCollider2D::BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const {
    ToWorld(world, points.value(), offset.value(), out);
}

}  // namespace physics2d
