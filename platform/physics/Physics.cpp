/*
 * Casts rays by testing each listed sphere in turn and keeping the nearest one met. The direction
 * is normalised first, so distances are in world units; Linecast goes through Raycast with the
 * segment's own length as the limit.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/physics/SphereCollider.h"

namespace physics {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int32_t layerMask,
                      RaycastHit& hit) {
    hit = RaycastHit{};
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is turned away too.
    if (!(len > 0.0f) || !std::isfinite(len) || !(maxDistance >= 0.0f)) return false;
    const glm::vec3 d = direction / len;
    for (SphereCollider* s : SphereCollider::All()) {
        const engine::SceneObject* o = s->sceneObject();
        if (o->IsDestroying() || s->IsDestroying()) continue;
        if (o->layer() < 0 || o->layer() > 31 || (layerMask & (int32_t{1} << o->layer())) == 0) continue;
        const glm::vec3 c = s->WorldCenter();
        const float r = s->WorldRadius();
        const glm::vec3 m = origin - c;
        // Solves t*t + 2*b*t + cc = 0. From 5 units before the centre of a unit sphere, b = -5, cc
        // = 24, disc = 1 and t = 4.
        const float b = glm::dot(m, d), cc = glm::dot(m, m) - r * r;
        float t;
        if (cc <= 0.0f) {
            t = 0.0f;
        } else {
            const float disc = b * b - cc;
            // From outside, a positive b means the centre lies behind the origin.
            if (b > 0.0f || disc < 0.0f) continue;
            t = -b - std::sqrt(disc);
        }
        // At equal distances the sphere enabled earlier stays.
        if (t > maxDistance || (hit.collider && t >= hit.distance)) continue;
        hit.collider = s;
        hit.distance = t;
        hit.point = origin + d * t;
        const glm::vec3 n = hit.point - c;
        hit.normal = glm::length(n) > 0.0f ? glm::normalize(n) : -d;
    }
    return hit.collider != nullptr;
}

bool Physics::Linecast(const glm::vec3& start, const glm::vec3& end, int32_t layerMask, RaycastHit& hit) {
    const glm::vec3 d = end - start;
    const float len = glm::length(d);
    if (len == 0.0f) {
        hit = RaycastHit{};
        return false;
    }
    return Raycast(start, d, len, layerMask, hit);
}

}  // namespace physics
