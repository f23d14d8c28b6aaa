/*
 * Gives the box as four corners in order round it; size (2, 1) without offset starts at (-1, -0.5)
 * and goes to (1, -0.5).
 */
#include "platform/physics2d/BoxCollider2D.h"

namespace physics2d {

void BoxCollider2D::BuildWorldOutline(const glm::mat4& world, std::vector<glm::vec2>& out) const {
    const glm::vec2 h = size.value() * 0.5f;
    const glm::vec2 o = offset.value();
    const glm::vec2 local[4] = {o + glm::vec2(-h.x, -h.y), o + glm::vec2(h.x, -h.y), o + glm::vec2(h.x, h.y),
                                o + glm::vec2(-h.x, h.y)};
    ToWorld(world, local, 4, out);
}

}  // namespace physics2d
