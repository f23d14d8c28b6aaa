#pragma once
// The one place the lighting asks the collision layer what a box overlaps (building colliders
// under a light, lights under a building's receiving point).
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics2d/ContactFilter2D.h"

namespace physics2d {
class Collider2D;
}

namespace LightOverlap {
// Fills `hits` (emptied first) with the colliders an axis-aligned box overlaps; returns their number.
int Box(const glm::vec2& center, const glm::vec2& size, const physics2d::ContactFilter2D& filter,
        std::vector<physics2d::Collider2D*>& hits);
}  // namespace LightOverlap
