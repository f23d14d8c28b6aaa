/*
 * Keeps the list of enabled spheres that the 3D casts walk, and works out their world centre and
 * radius.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace physics {

namespace {
// The vector is never deleted, so a collider destroyed during program exit can still call Drop.
std::vector<SphereCollider*>& List() {
    static std::vector<SphereCollider*>* list = [] {
        auto* l = new std::vector<SphereCollider*>();
        engine::Engine::AddResetHook([l] { l->clear(); });
        return l;
    }();
    return *list;
}

void Drop(SphereCollider* s) {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), s), l.end());
}
}  // namespace

glm::vec3 SphereCollider::WorldCenter() const { return sceneObject()->transform().TransformPoint(center); }

float SphereCollider::WorldRadius() const {
    // The absolute value keeps mirrored objects positive: scale (-3, 1, 2) with radius 0.5 gives
    // 1.5.
    const glm::vec3 s = glm::abs(sceneObject()->transform().lossyScale());
    return radius * std::max({s.x, s.y, s.z});
}

const std::vector<SphereCollider*>& SphereCollider::All() { return List(); }

void SphereCollider::OnEnable() {
    // Dropping first prevents a double entry.
    Drop(this);
    List().push_back(this);
}

void SphereCollider::OnDisable() { Drop(this); }

SphereCollider::~SphereCollider() { Drop(this); }

}  // namespace physics
