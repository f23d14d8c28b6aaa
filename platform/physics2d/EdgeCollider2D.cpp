/*
 * Places the chain's points, shifted by the offset, in the world.
 */
#include "platform/physics2d/EdgeCollider2D.h"

namespace physics2d {

void EdgeCollider2D::BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const {
    ToWorld(world, points.value(), offset.value(), out);
}

}  // namespace physics2d
