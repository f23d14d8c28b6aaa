/*
 * Passes the box to the physics overlap query with angle 0, which keeps it axis-aligned.
 */
#include "presentation/light/LightOverlap.h"

#include "platform/physics2d/Physics2D.h"

namespace LightOverlap {

int Box(const glm::vec2& center, const glm::vec2& size, const physics2d::ContactFilter2D& filter,
        std::vector<physics2d::Collider2D*>& hits) {
    return physics2d::Physics2D::OverlapBox(center, size, 0.0f, filter, hits);
}

}  // namespace LightOverlap
