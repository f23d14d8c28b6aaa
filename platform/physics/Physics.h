#pragma once
// 3D casts against the enabled sphere colliders: the nearest sphere a ray or segment meets.
// A cast that starts inside a sphere meets it at distance 0.
#include <cstdint>

#include <glm/glm.hpp>

namespace physics {

class SphereCollider;

struct RaycastHit {
    SphereCollider* collider = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics {
public:
    static constexpr int32_t kAllLayers = -1;
    // Along the unit direction of `direction`, up to maxDistance; false when nothing is met.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int32_t layerMask,
                        RaycastHit& hit);
    static bool Linecast(const glm::vec3& start, const glm::vec3& end, int32_t layerMask, RaycastHit& hit);
};

}  // namespace physics
