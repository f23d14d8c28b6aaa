#pragma once
// Overlap queries against the active, enabled 2D colliders of the loaded scenes, through the
// physics world's broad phase. A cast that does
// not move (direction zero) reports exactly the colliders its shape overlaps at the start, every
// one at fraction 0, so that is the only cast offered. Hits come in scene order (depth-first,
// persistent scene last); shapes that only touch count as overlapping.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/physics2d/ContactFilter2D.h"

namespace physics2d {

class Collider2D;

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class Physics2D {
public:
    // Fills `results` (emptied first) with the colliders a box overlaps; returns their number.
    static int OverlapBox(const glm::vec2& center, const glm::vec2& size, float angleDegrees,
                          const ContactFilter2D& filter, std::vector<Collider2D*>& results);
    // Fills at most `capacity` entries of `buffer`; returns how many were written. Triggers count.
    static int OverlapCapsule(const glm::vec2& center, const glm::vec2& size, CapsuleDirection2D direction,
                              float angleDegrees, int32_t layerMask, Collider2D** buffer, int capacity);

    // Whether a collider passes a filter by its object's layer and its trigger flag.
    static bool Passes(const Collider2D& c, const ContactFilter2D& filter);
};

}  // namespace physics2d
