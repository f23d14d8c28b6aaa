/*
 * Gives the circle to the physics world as one centre point and a separate radius.
 */
#include "platform/physics2d/CircleCollider2D.h"

#include <algorithm>

namespace physics2d {

void CircleCollider2D::BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const {
    const glm::vec2 centre = offset.value();
    ToWorld(world, &centre, 1, out);
}

float CircleCollider2D::WorldRadius(const glm::mat4& world) const {
    // Column lengths carry no sign, so a mirrored object keeps its radius.
    const float sx = glm::length(glm::vec2(world[0].x, world[0].y));
    const float sy = glm::length(glm::vec2(world[1].x, world[1].y));
    return radius_ * std::max(sx, sy);
}

}  // namespace physics2d
