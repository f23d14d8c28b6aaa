#pragma once
// A 3D sphere of `radius` round `center` (local); its world radius follows the largest world
// scale axis. Enabled spheres on active objects are listed for the 3D casts.
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace physics {

class SphereCollider : public engine::Component {
public:
    glm::vec3 center{0.0f};
    float radius = 0.5f;
    bool isTrigger = false;

    glm::vec3 WorldCenter() const;
    float WorldRadius() const;

    // Enabled spheres of active objects, in the order they were enabled.
    static const std::vector<SphereCollider*>& All();

    void OnEnable() override;
    void OnDisable() override;
    ~SphereCollider() override;
};

}  // namespace physics
