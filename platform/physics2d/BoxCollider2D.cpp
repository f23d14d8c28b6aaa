#include "platform/physics2d/BoxCollider2D.h"

namespace physics2d {

std::vector<glm::vec2> BoxCollider2D::WorldOutline() const {
    const glm::vec2 h = size * 0.5f;
    return ToWorld({offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y), offset + glm::vec2(h.x, h.y),
                    offset + glm::vec2(-h.x, h.y)});
}

}  // namespace physics2d
