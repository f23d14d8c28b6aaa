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

namespace engine {
class SceneObject;
}

namespace physics2d {

class Collider2D;

// One shape met by a cast: where along the cast (fraction of its length, 0 when the cast starts
// inside the shape or on its boundary), the world point and the shape's normal there.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};
    float fraction = 0.0f;
    float distance = 0.0f;

    engine::SceneObject* sceneObject() const;
    explicit operator bool() const { return collider != nullptr; }
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

class Physics2D {
public:
    // Fills `results` (emptied first) with the colliders a box overlaps; returns their number.
    static int OverlapBox(const glm::vec2& center, const glm::vec2& size, float angleDegrees,
                          const ContactFilter2D& filter, std::vector<Collider2D*>& results);
    // Fills at most `capacity` entries of `buffer`; returns how many were written. Triggers count.
    static int OverlapCapsule(const glm::vec2& center, const glm::vec2& size, CapsuleDirection2D direction,
                              float angleDegrees, int32_t layerMask, Collider2D** buffer, int capacity);

    // The shapes the segment start -> end meets, nearest first (ties in scene order), at most
    // `capacity` into `results`; returns how many were written. A shape the start lies in or on
    // is met at fraction 0, point = start. Triggers count.
    static int Linecast(const glm::vec2& start, const glm::vec2& end, int32_t layerMask, RaycastHit2D* results,
                        int capacity);
    // Colliders a circle overlaps (touching counts), in scene order, at most `capacity`.
    static int OverlapCircle(const glm::vec2& centre, float radius, int32_t layerMask, Collider2D** results,
                             int capacity);
    // Colliders whose shape holds the point (boundary included), in scene order; the first, or null.
    static int OverlapPointAll(const glm::vec2& point, int32_t layerMask, std::vector<Collider2D*>& results);
    static Collider2D* OverlapPoint(const glm::vec2& point, int32_t layerMask);

    // Whether a collider passes a filter by its object's layer and its trigger flag.
    static bool Passes(const Collider2D& c, const ContactFilter2D& filter);
};

}  // namespace physics2d
